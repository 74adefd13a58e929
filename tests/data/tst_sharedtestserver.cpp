#include "MariaDbServer.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryDir>
#include <QtTest>

#include <signal.h>

// The tests' shared server, when a crash inside it ends it, is started anew by the next
// test that needs it, and the users a test made on it are made again: one crash fails only
// the tests that met it. Played on a shared server of this test's own, in a folder of its
// own, so that the one the other tests share is left alone.

namespace {

QString readFolderFile(const QString &folder, const char *name)
{
    QFile file(folder + QLatin1Char('/') + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed()
                                          : QString();
}

bool loginWorks(int port, const QString &user, const QString &password, QString *error)
{
    const QString name = QStringLiteral("restart-check");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(port);
        db.setUserName(user);
        db.setPassword(password);
        ok = db.open();
        if (!ok)
            *error = db.lastError().text();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

bool processGone(qint64 pid)
{
    if (::kill(pid_t(pid), 0) != 0)
        return true;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    return stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") Z ");
}

} // namespace

class TestSharedTestServer : public QObject
{
    Q_OBJECT

private slots:
    void goneServerStartsAnew();
};

void TestSharedTestServer::goneServerStartsAnew()
{
    const QString missing = MariaDbServer::missingPrograms();
    if (!missing.isEmpty())
        QSKIP(qPrintable(QStringLiteral("MariaDB server programs not installed: ") + missing));
    QTemporaryDir folder;
    QString error;
    QVERIFY2(MariaDbServer::startShared(folder.path(), &error), qPrintable(error));
    const QByteArray previous = qgetenv("TIRVALO_SHARED_MARIADB");
    qputenv("TIRVALO_SHARED_MARIADB", folder.path().toUtf8());
    const auto cleanup = qScopeGuard([&] {
        MariaDbServer::stopShared(folder.path(), nullptr);
        qputenv("TIRVALO_SHARED_MARIADB", previous);
    });

    MariaDbServer first{MariaDbServer::Shared};
    QVERIFY2(first.startWithUser(QStringLiteral("kasir"), QStringLiteral("rahasia"), &error),
             qPrintable(error));
    QVERIFY2(first.makeSchemaDatabase(QStringLiteral("sebelum"), &error), qPrintable(error));
    const qint64 crashed = readFolderFile(folder.path(), "pid").toLongLong();
    QVERIFY(crashed > 0);
    ::kill(pid_t(crashed), SIGKILL);
    QTRY_VERIFY_WITH_TIMEOUT(processGone(crashed), 30000);

    // The test that met the crash goes on with its next database on a new server, where
    // its user can log in again.
    QVERIFY2(first.makeSchemaDatabase(QStringLiteral("sesudah"), &error), qPrintable(error));
    const qint64 anew = readFolderFile(folder.path(), "pid").toLongLong();
    QVERIFY(anew > 0 && anew != crashed);
    QVERIFY2(loginWorks(first.port(), QStringLiteral("kasir"), QStringLiteral("rahasia"),
                        &error),
             qPrintable(error));
    // A test that starts later finds the same new server.
    MariaDbServer later{MariaDbServer::Shared};
    QVERIFY2(later.start(&error), qPrintable(error));
    QCOMPARE(later.port(), first.port());
    QCOMPARE(readFolderFile(folder.path(), "pid").toLongLong(), anew);
    // The log says what happened.
    QVERIFY(readFolderFile(folder.path(), "server.log")
                .contains(QStringLiteral("process %1").arg(crashed)));
}

QTEST_GUILESS_MAIN(TestSharedTestServer)
#include "tst_sharedtestserver.moc"
