/*
 * Holds one table of text pairs with the expected verdict and turns it into rows for Qt's
 * data-driven tests, so that several tests can check the same rule.
 */
#include "TextCases.h"

#include <QtTest>

const QList<TextCase> &textCases()
{
    static const QList<TextCase> cases{
        {"case beyond ascii", QStringLiteral("ÉL1"), QStringLiteral("él1"), true},
        {"ascii case", QStringLiteral("ABC"), QStringLiteral("abc"), true},
        {"accent", QStringLiteral("TB-N1"), QStringLiteral("TB-ñ1"), false},
        // Stored with the blank, as an earlier program left it: typed texts are often
        // trimmed.
        {"trailing blank", QStringLiteral("admin "), QStringLiteral("admin"), false},
        {"other emoji", QStringLiteral("T\U0001F600"), QStringLiteral("T\U0001F603"), false}};
    return cases;
}

void addTextCaseRows()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("same");
    // The values must follow the order and types of the columns above: stored, typed, same.
    for (const TextCase &text : textCases())
        QTest::newRow(text.name) << text.stored << text.typed << text.same;
}
