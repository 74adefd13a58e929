#pragma once

#include <QSqlError>
#include <QString>

class SqlDialect;

// Why a statement failed, in the shop user's words for the causes the program knows
// (a text longer than a column takes, a lost connection, a locked database), else the
// database's own text. An error without text is a statement that reached no database.
QString plainFailureReason(const QSqlError &error, const SqlDialect &dialect);
