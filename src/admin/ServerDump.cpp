/*
 * Dumps the server database into a file by running an external dump program. BackupMySql shows the
 * equivalent command line, finds the program, reserves a hidden part file and starts the process,
 * whose output goes to that file. When the process ends, the callback either renames the part file
 * over the target or deletes it. The line shown is for the user's eyes alone; the process gets its
 * values from dumpArguments and its password from dumpEnvironment.
 */
#include "admin/ServerDump.h"

#include "frames/ProgramState.h"
#include "base/Seams.h"
#include "data/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace {

const char kApplicationTitle[] = "Tirvalo";

// True from just before the process is started until its end callback runs.
bool g_dumpRunning = false;

void tell(const QString &text)
{
    showMessage(text, QLatin1String(kApplicationTitle), MsgIcon::None);
}

void tellFailure()
{
    tell(QStringLiteral("gagal"));
}

bool fitsCommandLine(const QString &value)
{
    return !value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\n'))
           && !value.contains(QLatin1Char('\r'));
}

// In a batch file a single "%" begins a variable, so a%b becomes "a%%b" within the quotes.
QString quotedForBatch(QString value)
{
    value.replace(QLatin1String("%"), QLatin1String("%%"));
    return QLatin1Char('"') + value + QLatin1Char('"');
}

// A hidden file of our own beside the target, so that the finished dump replaces the
// target in one rename on the same file system; empty when none can be made.
QString reservePartFile(const QString &target)
{
    // A target that ends in a slash has no file name and gets no part file.
    const QFileInfo info(target);
    if (info.fileName().isEmpty())
        return {};
    // Qt replaces the XXXXXX with characters that make the name unique: /data/a.sql gives
    // /data/.a.sql. and six more.
    QTemporaryFile part(info.absolutePath() + QStringLiteral("/.") + info.fileName()
                        + QStringLiteral(".XXXXXX"));
    // The file must outlive this object to hold its name, so the caller has to rename or remove
    // it.
    part.setAutoRemove(false);
    if (!part.open())
        return {};
    return part.fileName();
}

// Unlike QFile::rename, replaces an existing target, and in one step.
bool replaceFile(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData())
           == 0;
}

QProcessEnvironment dumpEnvironment(const QString &password)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An inherited value would log in with someone else's password.
    environment.remove(QStringLiteral("MYSQL_PWD"));
    // With an empty password the variable stays unset. The environment keeps the password out of
    // the argument list.
    if (!password.isEmpty())
        environment.insert(QStringLiteral("MYSQL_PWD"), password);
    return environment;
}

} // namespace

QString dumpCommandLine(const QString &user, const QString &database, const QString &target)
{
    if (!fitsCommandLine(user) || !fitsCommandLine(database) || !fitsCommandLine(target))
        return {};
    return QStringLiteral("mysqldump -u ") + quotedForBatch(user) + QLatin1Char(' ')
           + quotedForBatch(database) + QStringLiteral(" >") + quotedForBatch(target);
}

QStringList dumpArguments(const QString &user, const QString &server, const QString &port,
                          const QString &database)
{
    QStringList arguments{QStringLiteral("--user=") + user};
    // Without a server no host is passed and the dump program uses its own default. The number is
    // for serverHostFor alone, with kDefaultServerPort standing in for an empty or unreadable
    // port.
    if (!server.isEmpty()) {
        bool portOk = false;
        const int portNumber = port.toInt(&portOk);
        arguments << QStringLiteral("--host=")
                         + serverHostFor(server, portOk ? portNumber : kDefaultServerPort);
    }
    if (!port.isEmpty())
        arguments << QStringLiteral("--port=") + port;
    // After "--" a database name that starts with "-" is still a name.
    arguments << QStringLiteral("--") << database;
    return arguments;
}

QStringList dumpProgramFolders()
{
    return {programFolder(), QStringLiteral("/usr/bin"), QStringLiteral("/usr/local/bin"),
            QStringLiteral("/bin")};
}

QString findDumpProgram(const QStringList &folders)
{
    for (const QString &folder : folders) {
        // A relative folder would depend on the current directory, so it is skipped.
        if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
            continue;
        // The folder outranks the name: mysqldump in the first folder wins over mariadb-dump in
        // the second.
        for (const char *name : {"mariadb-dump", "mysqldump"}) {
            const QFileInfo file(QDir(folder).filePath(QLatin1String(name)));
            if (file.isFile() && file.isExecutable())
                return file.absoluteFilePath();
        }
    }
    return {};
}

bool serverDumpRunning()
{
    return g_dumpRunning;
}

void BackupMySql(const QString &target, const QStringList &programFolders)
{
    if (g_dumpRunning) {
        tellFailure();
        return;
    }
    const ProgramState &s = programState();
    // Building the line is also the check of the three values: an empty line stops the dump before
    // anything is created.
    const QString line = dumpCommandLine(s.MySqlUser, s.MySqlDatabaseName, target);
    if (line.isEmpty()) {
        tellFailure();
        return;
    }
    tell(line);
    const QString program = findDumpProgram(programFolders);
    // Made absolute now, so that a later change of the current directory cannot move the target.
    const QString finalPath = QFileInfo(target).absoluteFilePath();
    const QString partPath = program.isEmpty() ? QString() : reservePartFile(finalPath);
    if (partPath.isEmpty()) {
        tellFailure();
        return;
    }
    ProcessRun run;
    run.program = program;
    run.arguments = dumpArguments(s.MySqlUser, s.MySqlServer, s.MySqlPort, s.MySqlDatabaseName);
    run.environment = dumpEnvironment(s.MySqlPassword);
    run.outputFile = partPath;
    // Set before the start, so that a callback that runs at once still leaves it false.
    g_dumpRunning = true;
    // Both paths are captured by value because the callback can run after this function has
    // returned.
    Seams::processes().start(run, [partPath, finalPath](int exitCode) {
        g_dumpRunning = false;
        // A non-zero exit code skips the rename, which leaves an earlier target untouched.
        if (exitCode == 0 && replaceFile(partPath, finalPath)) {
            tell(QStringLiteral("berhasil"));
            return;
        }
        QFile::remove(partPath);
        tellFailure();
    });
}
