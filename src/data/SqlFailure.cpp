#include "data/SqlFailure.h"

#include <QRegularExpression>

namespace {

// SQLite's result codes, extended ones carrying the primary code in their low byte,
// all stay below the first of MariaDB's error numbers.
constexpr int kServerCodesFrom = 1000;
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteConstraintCheck = 275;

// MariaDB's error numbers.
constexpr int kServerLockWait = 1205;
constexpr int kServerDeadlock = 1213;
constexpr int kServerDataTooLong = 1406;
constexpr int kServerConstraintFailed = 4025;
constexpr int kServerGoneAway = 2006;
constexpr int kServerLostConnection = 2013;
constexpr int kServerLostAtStart = 2055;

QString tooLong(const QString &field)
{
    return QStringLiteral("isian %1 lebih dari 250 karakter.").arg(field);
}

QString lost()
{
    return QStringLiteral("koneksi ke database terputus.");
}

QString locked()
{
    return QStringLiteral("database sedang dikunci oleh program lain.");
}

// The column named by pattern's first group in the engine's text, if it names one.
QString namedColumn(const QString &text, const char *pattern)
{
    const QRegularExpressionMatch match = QRegularExpression(QLatin1String(pattern)).match(text);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

QString plainFailureReason(const QSqlError &error)
{
    const QString engineText = error.databaseText().trimmed();
    const QString driverText = error.driverText().trimmed();
    if (engineText.isEmpty() && driverText.isEmpty())
        return QStringLiteral("koneksi ke database tidak terbuka.");

    bool numbered = false;
    const int code = error.nativeErrorCode().toInt(&numbered);
    if (numbered && code < kServerCodesFrom) {
        if (code == kSqliteConstraintCheck) {
            // The schema's only check on text columns is the length of 250.
            const QString column = namedColumn(engineText, R"re(length\("([^"]+)"\))re");
            if (!column.isEmpty())
                return tooLong(column);
        }
        const int primary = code & 0xff;
        if (primary == kSqliteBusy || primary == kSqliteLocked)
            return locked();
    } else if (numbered) {
        if (code == kServerDataTooLong) {
            const QString column = namedColumn(engineText, R"(column '([^']+)')");
            if (!column.isEmpty())
                return tooLong(column);
        }
        if (code == kServerConstraintFailed) {
            // A column's own check is named after the column.
            const QString column = namedColumn(engineText, "CONSTRAINT `([^`]+)`");
            if (!column.isEmpty())
                return tooLong(column);
        }
        if (code == kServerGoneAway || code == kServerLostConnection
            || code == kServerLostAtStart)
            return lost();
        if (code == kServerLockWait || code == kServerDeadlock)
            return locked();
    }
    if (error.type() == QSqlError::ConnectionError)
        return lost();
    // The engine's words alone; the driver's own ("Unable to fetch row") add nothing.
    return engineText.isEmpty() ? driverText : engineText;
}
