/*
 * Damages one page of a SQLite file at its known place: rootPageOf() finds the page through the
 * open connection, and damagePage() then lets that connection go, writes over the page in the raw
 * file and connects again.
 */
#include "DamagedFile.h"

#include "data/ConnectionStore.h"
#include "data/Database.h"
#include "data/RecordSet.h"

#include <QFile>

int rootPageOf(const QString &name)
{
    RecordSet rows;
    if (!rows.open(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {name})
        || !rows.next())
        return 0;
    return rows.value(0).toInt();
}

QString damagePage(const QString &file, const QString &name)
{
    const int page = rootPageOf(name);
    // Page 1 holds the file header and the schema table, and 0 means the name was not found, so
    // neither is overwritten.
    if (page < 2)
        return QStringLiteral("no page of %1").arg(name);
    qint64 pageSize = 0;
    {
        RecordSet size;
        if (!size.open(QStringLiteral("PRAGMA page_size")) || !size.next())
            return QStringLiteral("no page size");
        pageSize = size.value(0).toLongLong();
    }
    // The last connection to close writes the log into the file and removes it.
    connectionStore() = ConnectionStore();
    if (QFile::exists(file + QStringLiteral("-wal")))
        return QStringLiteral("the log is still beside the file: the connection is held");
    QFile raw(file);
    // SQLite counts pages from 1: page 3 of 4096 bytes starts at offset 8192.
    if (!raw.open(QIODevice::ReadWrite) || !raw.seek((page - 1) * pageSize)
        || raw.write(QByteArray(pageSize, char(0xA5))) != pageSize)
        return raw.errorString();
    raw.close();
    if (!OpenDatabaseConnection())
        return QStringLiteral("the damaged file did not open");
    return {};
}
