/*
 * Keeps text settings in a per-user INI file, opened anew through QSettings on each call, so an
 * object holds nothing but the application name. Look-ups compare full keys without letter case,
 * and a write first removes every spelling found. After a change the store is synced and its
 * status turned into a message, empty on success. Setting a value also narrows the file's
 * permissions before and after the write.
 */
#include "UserSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Part of the path QSettings forms: with another value, settings already stored would no longer be
// found.
constexpr char kOrganisation[] = "Tirvalo";

QSettings openStore(const QString &applicationName)
{
    // QSettings can be neither copied nor moved, so it is built right in the return expression; a
    // named local would not compile.
    return QSettings(QSettings::IniFormat, QSettings::UserScope,
                     QLatin1String(kOrganisation), applicationName);
}

// Full keys ("Section/Key") in the store that match without letter case.
QStringList matchingKeys(QSettings &store, const QString &section, const QString &key)
{
    QStringList found;
    const QString wanted = section + QLatin1Char('/') + key;
    const QStringList keys = store.allKeys();
    for (const QString &candidate : keys) {
        if (candidate.compare(wanted, Qt::CaseInsensitive) == 0)
            found << candidate;
    }
    return found;
}

// Setting permissions replaces the whole set, so on Unix leaving out group and others takes their
// rights away.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner
                                               | QFileDevice::WriteOwner
                                               | QFileDevice::ReadUser | QFileDevice::WriteUser;

// The store holds the protected server password: only its owner may read it, as the
// key file. Made so before the first value lands, and kept so after every write.
void makeOwnerOnly(const QString &path)
{
    // Opening with WriteOnly empties a file, so this is done only where none exists. QFile makes
    // no folders, hence mkpath first.
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return;
    }
    QFile::setPermissions(path, kOwnerOnly);
}

// Empty when the store was written out, else why the key's value is not kept there.
QString writtenOut(QSettings &store, const QString &section, const QString &key)
{
    // Values set so far may be in memory only; a failure to write them shows in status() after
    // sync().
    store.sync();
    const QString where = store.fileName();
    QString why;
    switch (store.status()) {
    case QSettings::NoError:
        return {};
    case QSettings::AccessError: {
        const QFileInfo file(where);
        // AccessError does not tell a write refused from a folder that could not be made, so the
        // disk is asked.
        why = file.exists() || QFileInfo(file.absolutePath()).isDir()
                  ? QStringLiteral("file atau foldernya tidak boleh ditulis")
                  : QStringLiteral("foldernya tidak ada dan tidak bisa dibuat");
        break;
    }
    case QSettings::FormatError:
        why = QStringLiteral("isi file itu tidak terbaca sebagai file pengaturan");
        break;
    }
    return QStringLiteral("Pengaturan %1/%2 tidak bisa disimpan di %3: %4.")
        .arg(section, key, where, why);
}

} // namespace

UserSettings::UserSettings(const QString &applicationName)
    : m_applicationName(applicationName)
{
}

bool UserSettings::contains(const QString &section, const QString &key) const
{
    QSettings store = openStore(m_applicationName);
    return !matchingKeys(store, section, key).isEmpty();
}

QString UserSettings::value(const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    QSettings store = openStore(m_applicationName);
    const QStringList keys = matchingKeys(store, section, key);
    // The default stands in for a missing key only: a stored empty text is returned as it is.
    if (keys.isEmpty())
        return defaultValue;
    // With several spellings in the store, the first one listed by allKeys() wins.
    return store.value(keys.first()).toString();
}

QString UserSettings::setValue(const QString &section, const QString &key,
                               const QString &value)
{
    QSettings store = openStore(m_applicationName);
    makeOwnerOnly(store.fileName());
    const QStringList keys = matchingKeys(store, section, key);
    // Without this, setting "Db/Host" beside a stored "db/host" could leave two entries, and a
    // later read might pick the old one.
    for (const QString &old : keys)
        store.remove(old);
    store.setValue(section + QLatin1Char('/') + key, value);
    const QString failure = writtenOut(store, section, key);
    // Syncing can put a new file in the place of the old, so the permissions are set again.
    makeOwnerOnly(store.fileName());
    return failure;
}

QString UserSettings::remove(const QString &section, const QString &key)
{
    QSettings store = openStore(m_applicationName);
    // QSettings also drops whatever is nested below a removed key. If nothing matches, the store
    // is still synced and checked.
    for (const QString &old : matchingKeys(store, section, key))
        store.remove(old);
    return writtenOut(store, section, key);
}

QStringList UserSettings::keys(const QString &section) const
{
    QSettings store = openStore(m_applicationName);
    // The slash keeps section "Db" from taking in "Db2/Host"; "db/Host" matches and gives "Host".
    const QString prefix = section + QLatin1Char('/');
    QStringList found;
    const QStringList all = store.allKeys();
    for (const QString &candidate : all)
        if (candidate.startsWith(prefix, Qt::CaseInsensitive))
            found << candidate.mid(prefix.size());
    return found;
}

QString UserSettings::configFolder()
{
    // The name serves only to have a path formed: no value is set, so no file is written, and
    // cutting at the last slash leaves the folder.
    QSettings store = openStore(QStringLiteral("probe"));
    QString file = store.fileName();
    return file.left(file.lastIndexOf(QLatin1Char('/')));
}
