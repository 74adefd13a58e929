/*
 * Redirects the folders the program writes to and prepares their state on disk for a test. The
 * redirection goes through environment variables, which hold for the whole process and for
 * programs it starts afterwards. TemporaryFolderInPlace puts the earlier value back when it ends,
 * while useHomeFolder leaves its values set.
 */
#include "HomeFolder.h"

#include "base/WorkbookWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <utime.h>

QString useHomeFolder(const QString &home)
{
    QDir().mkpath(home + QStringLiteral("/.config"));
    qputenv("HOME", QFile::encodeName(home));
    // A set XDG_CONFIG_HOME wins over HOME/.config, so changing HOME alone could still read the
    // machine's own settings.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

bool spoilDocumentsFolder(const QString &documents, bool readOnlyFolder)
{
    if (!readOnlyFolder) {
        QFile file(documents);
        return file.open(QIODevice::WriteOnly);
    }
    QDir().mkpath(documents);
    QFile::setPermissions(documents, QFile::ReadOwner | QFile::ExeOwner);
    // Permission bits do not bind every user, so a real write decides. The probe is removed again
    // when it succeeds.
    QFile probe(documents + QStringLiteral("/probe"));
    if (!probe.open(QIODevice::WriteOnly))
        return true;
    probe.remove();
    return false;
}

TemporaryFolderInPlace::TemporaryFolderInPlace(const QString &folder)
    : m_before(qgetenv("TMPDIR")), m_wasSet(qEnvironmentVariableIsSet("TMPDIR"))
{
    QDir().mkpath(folder);
    qputenv("TMPDIR", QFile::encodeName(folder));
}

TemporaryFolderInPlace::~TemporaryFolderInPlace()
{
    // qgetenv gives an empty array both for an empty and for an unset variable; m_wasSet keeps the
    // two apart.
    if (m_wasSet)
        qputenv("TMPDIR", m_before);
    else
        qunsetenv("TMPDIR");
}

QStringList untitledWorkbookFolders()
{
    QStringList names = QDir(QDir::tempPath())
                            .entryList({untitledWorkbookPrefix() + QLatin1Char('*')},
                                       QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

bool setLastModified(const QString &path, const QDateTime &moment)
{
    utimbuf times;
    times.actime = time_t(moment.toSecsSinceEpoch());
    times.modtime = times.actime;
    return ::utime(QFile::encodeName(path).constData(), &times) == 0;
}
