#pragma once

#include <QString>

// The largest amount, in magnitude, that a money box takes: the sums and differences of
// such amounts stay exact in a double, to the unit.
constexpr double kLargestTypedAmount = 1e15;

// Why an amount typed into a money or price box is refused; empty when it is taken. An
// amount reads by its leading number, so "35.000" would read 35: a comma, or a dot
// followed by exactly three digits, is taken for a thousands separator. An amount above
// kLargestTypedAmount in magnitude is refused too. Blanks count as the reading skips them.
QString typedAmountRefusal(const QString &typed);
