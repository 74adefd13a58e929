#include "data/SqlFailure.h"

#include "data/SqlDialect.h"

QString plainFailureReason(const QSqlError &error, const SqlDialect &dialect)
{
    const QString engineText = error.databaseText().trimmed();
    const QString driverText = error.driverText().trimmed();
    if (engineText.isEmpty() && driverText.isEmpty())
        return QStringLiteral("koneksi ke database tidak terbuka.");
    const Failure failure = dialect.failureOf(error);
    switch (failure.cause) {
    case Failure::TooLong:
        if (!failure.column.isEmpty())
            return QStringLiteral("isian %1 lebih dari 250 karakter.").arg(failure.column);
        break;
    case Failure::ConnectionLost:
        return QStringLiteral("koneksi ke database terputus.");
    case Failure::Locked:
        return QStringLiteral("database sedang dikunci oleh program lain.");
    case Failure::Other:
        break;
    }
    // The engine's words alone; the driver's own ("Unable to fetch row") add nothing.
    return engineText.isEmpty() ? driverText : engineText;
}
