#include "TempDatabase.h"

#include "app/ProgramState.h"
#include "data/Database.h"
#include "data/SecretBox.h"
#include "data/UserSettings.h"

#include <QFile>
#include <QSettings>
#include <QtTest>

class TestServerSettings : public QObject
{
    Q_OBJECT

private:
    static QByteArray storeFileText()
    {
        QSettings store(QSettings::IniFormat, QSettings::UserScope, "Tirvalo", "ZELP");
        QFile file(store.fileName());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

private slots:
    void defaultsWhenNothingIsStored()
    {
        TempDatabase temp;
        ReadMySqlSettings();
        const ProgramState &s = programState();
        QCOMPARE(s.MySqlServer, QStringLiteral("localhost"));
        QCOMPARE(s.MySqlPort, QStringLiteral("3306"));
        QCOMPARE(s.MySqlUser, QStringLiteral("root"));
        QCOMPARE(s.MySqlPassword, QString());
        QCOMPARE(s.MySqlDatabaseName, QStringLiteral("NamaDatabase"));
    }

    void roundTripWithProtectedPassword()
    {
        TempDatabase temp;
        ProgramState &s = programState();
        s.MySqlServer = QStringLiteral("192.0.2.7");
        s.MySqlPort = QStringLiteral("3307");
        s.MySqlUser = QStringLiteral("kasir");
        s.MySqlPassword = QStringLiteral("sangat-rahasia");
        WriteMySqlSettings();
        s.MySqlServer = s.MySqlPort = s.MySqlUser = s.MySqlPassword = QString();
        ReadMySqlSettings();
        QCOMPARE(s.MySqlServer, QStringLiteral("192.0.2.7"));
        QCOMPARE(s.MySqlPort, QStringLiteral("3307"));
        QCOMPARE(s.MySqlUser, QStringLiteral("kasir"));
        QCOMPARE(s.MySqlPassword, QStringLiteral("sangat-rahasia"));

        const QByteArray text = storeFileText();
        QVERIFY(text.contains("[SERVER]"));
        QVERIFY(!text.contains("sangat-rahasia"));
        QFile key(SecretBox::keyFilePath());
        QVERIFY(key.exists());
        QCOMPARE(key.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser
                                       | QFile::WriteUser),
                 QFile::Permissions());
    }

    void keysAreReadWithoutRegardToCase()
    {
        TempDatabase temp;
        {
            QSettings store(QSettings::IniFormat, QSettings::UserScope, "Tirvalo", "ZELP");
            store.setValue("server/mysqlserver", "db.toko");
            store.setValue("Server/MYSQLPORT", "3310");
        }
        ReadMySqlSettings();
        QCOMPARE(programState().MySqlServer, QStringLiteral("db.toko"));
        QCOMPARE(programState().MySqlPort, QStringLiteral("3310"));
        // Writing replaces the entry whatever case it was stored in.
        UserSettings(QStringLiteral("ZELP")).setValue("SERVER", "MySQLSERVER", "baru");
        QSettings store(QSettings::IniFormat, QSettings::UserScope, "Tirvalo", "ZELP");
        QVERIFY(!store.contains("server/mysqlserver"));
        QCOMPARE(UserSettings(QStringLiteral("ZELP")).value("server", "MYSQLSERVER"),
                 QStringLiteral("baru"));
    }

    void passwordThatCannotBeOpenedReadsEmpty()
    {
        TempDatabase temp;
        UserSettings(QStringLiteral("ZELP")).setValue("SERVER", "MySQLPASSWORD", "plain text");
        ReadMySqlSettings();
        QCOMPARE(programState().MySqlPassword, QString());

        const QString sealed = SecretBox::protect(QStringLiteral("x"));
        QVERIFY(QFile::remove(SecretBox::keyFilePath()));
        SecretBox::protect(QStringLiteral("new key"));
        QCOMPARE(SecretBox::unprotect(sealed), QString());
    }
};

QTEST_MAIN(TestServerSettings)
#include "tst_serversettings.moc"
