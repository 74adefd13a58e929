#include "RecordingScreens.h"
#include "TempDatabase.h"
#include "TestSeams.h"

#include "frames/ProgramState.h"
#include "app/Startup.h"
#include "data/Database.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every folder and file under root, with its size, so that a copy shows as well; the
// journal files of an opened database belong to its connection, and opening it may
// write its header.
QStringList tree(const QString &root, bool sizes = true)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileName().endsWith(QLatin1String(".db-wal"))
            || it.fileName().endsWith(QLatin1String(".db-shm")))
            continue;
        const qint64 size = it.fileInfo().isDir() ? -1 : it.fileInfo().size();
        entries << QDir(root).relativeFilePath(it.filePath())
                       + (sizes ? QLatin1Char(' ') + QString::number(size) : QString());
    }
    entries.sort();
    return entries;
}

} // namespace

// The file kind's start passes its backup step without touching any folder or file.
class TestStartupBackup : public QObject
{
    Q_OBJECT

private slots:
    void startMakesNoCopy_data()
    {
        QTest::addColumn<QString>("database"); // under the program folder; "" for none
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("missing file") << "toko.db" << QStringList{"location"};
        QTest::newRow("missing file in a missing folder")
            << "BackupDB/data/toko.db" << QStringList{"location"};
        QTest::newRow("no location") << "" << QStringList{"location"};
        QTest::newRow("existing file") << "tirvalo.db" << QStringList{"login"};
    }

    void startMakesNoCopy()
    {
        QFETCH(QString, database);
        QFETCH(QStringList, shown);
        TempDatabase temp;
        TestSeams seams = TestSeams::install();
        RecordingScreens screens;
        setStartupScreens(&screens);
        const QString path = database.isEmpty() ? QString() : temp.folder() + "/" + database;
        QFile ini(databaseIniPath());
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(path.toUtf8() + "\r\n");
        ini.close();
        const bool opened = shown == QStringList{"login"};
        const QStringList before = tree(temp.folder(), !opened);
        // A working folder of the test's own: the build's test folder also holds the shared
        // server's files, which grow while other tests run.
        QTemporaryDir working;
        QVERIFY(working.isValid());
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(working.path()));
        const auto back = qScopeGuard([&] { QDir::setCurrent(previous); });
        const QStringList workingBefore = tree(QDir::currentPath());

        StartAccess();
        setStartupScreens(nullptr);

        QCOMPARE(screens.shown, shown);
        QCOMPARE(seams.messages->shown.size(), 0);
        QCOMPARE(seams.processes->started.size(), 0);
        QCOMPARE(tree(temp.folder(), !opened), before);
        QCOMPARE(tree(QDir::currentPath()), workingBefore);
        QCOMPARE(programState().DatabasePath, path);
        if (!path.isEmpty() && !opened)
            QVERIFY(!QFileInfo::exists(path));
    }
};

QTEST_MAIN(TestStartupBackup)
#include "tst_startupbackup.moc"
