#pragma once

#include <QString>
#include <QStringList>

// The command line that a dump stands for, shown to the user before it starts: the
// three values in double quotes with every "%" doubled, the output after ">". Empty
// when a value holds a double quote or a line break, which such a line cannot carry.
QString dumpCommandLine(const QString &user, const QString &database, const QString &target);

// The dump program's arguments, each one value that the program never reads as an
// option of its own. The password is not among them.
QStringList dumpArguments(const QString &user, const QString &server, const QString &port,
                          const QString &database);

// Where the dump program is looked for, in order: beside our program, then the system's
// own program folders, never the user's search path.
QStringList dumpProgramFolders();

// The first dump program found in folders, each folder tried for both names; empty
// when there is none.
QString findDumpProgram(const QStringList &folders);

// Dumps the server database of the stored server settings into target and returns at
// once; the user hears "berhasil" when the dump is complete and in place, "gagal" when
// anything failed, in which case an earlier file at target is kept. One dump at a time.
void BackupMySql(const QString &target, const QStringList &programFolders = dumpProgramFolders());

// Whether a dump started by BackupMySql has not ended yet.
bool serverDumpRunning();
