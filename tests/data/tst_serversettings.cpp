/*
 * Checks how the server settings travel between ProgramState and the user's INI store, and how
 * connection failures are put into words. WriteMySqlSettings() and ReadMySqlSettings() are run
 * against real files; the password passes through SecretBox, whose key lies in a file of its own.
 * Tests that touch these files first make a TempDatabase and count on starting without stored
 * settings. The tests of serverHostFor() and serverFailureReason() work on plain values, with no
 * store and no server.
 */
#include "TempDatabase.h"

#include "frames/ProgramState.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/SecretBox.h"
#include "data/UserSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlError>
#include <QtTest>

// Each test stands on its own: what it needs in the store or the key file it writes itself.
class TestServerSettings : public QObject
{
    Q_OBJECT

private:
    // Reads the store as raw bytes, past QSettings, to see what really lies on the disk. The
    // QSettings object serves only to find the path. If the file cannot be opened the result is
    // empty, so a check that something is absent needs a check beside it that something is
    // present.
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
        // QCOMPARE takes a null and an empty QString as equal, so this asks for no password, in
        // either form.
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
        // Without this the values would still be in the state, and the comparisons below would
        // pass even if nothing was read.
        s.MySqlServer = s.MySqlPort = s.MySqlUser = s.MySqlPassword = QString();
        ReadMySqlSettings();
        QCOMPARE(s.MySqlServer, QStringLiteral("192.0.2.7"));
        QCOMPARE(s.MySqlPort, QStringLiteral("3307"));
        QCOMPARE(s.MySqlUser, QStringLiteral("kasir"));
        QCOMPARE(s.MySqlPassword, QStringLiteral("sangat-rahasia"));

        const QByteArray text = storeFileText();
        // Shows that the file was found and read; only then does the missing password in the next
        // check mean anything.
        QVERIFY(text.contains("[SERVER]"));
        QVERIFY(!text.contains("sangat-rahasia"));
        QFile key(SecretBox::keyFilePath());
        QVERIFY(key.exists());
        // Masks out reading and writing by the owner and expects nothing to remain, so a bit for
        // group, others or execution fails. Qt reports the rights of the current user apart from
        // those of the owner, which is why both pairs are masked.
        QCOMPARE(key.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser
                                       | QFile::WriteUser),
                 QFile::Permissions());
    }

    // The store holds the protected password: its owner only, when it is made and when
    // an earlier store was readable by others.
    void storeIsReadableByItsOwnerOnly_data()
    {
        QTest::addColumn<bool>("existedOpen");
        QTest::newRow("new store") << false;
        QTest::newRow("store open to all") << true;
    }

    void storeIsReadableByItsOwnerOnly()
    {
        QFETCH(bool, existedOpen);
        TempDatabase temp;
        const QString path = QSettings(QSettings::IniFormat, QSettings::UserScope, "Tirvalo",
                                       "ZELP")
                                 .fileName();
        // An existing file keeps its permissions when it is merely written again, so this case
        // needs the program to tighten them itself.
        if (existedOpen) {
            // Nothing has been stored yet, so the folder may not exist either, and QFile does not
            // create folders.
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[SERVER]\nMySQLUSER=lama\n");
            file.close();
            // In octal this is 0644: the owner reads and writes, group and others read. After the
            // write below nothing of the last two may be left.
            const QFile::Permissions openToAll = QFile::ReadOwner | QFile::WriteOwner
                                                 | QFile::ReadUser | QFile::WriteUser
                                                 | QFile::ReadGroup | QFile::ReadOther;
            QVERIFY(QFile::setPermissions(path, openToAll));
        }
        programState().MySqlPassword = QStringLiteral("rahasia");
        WriteMySqlSettings();
        QVERIFY(QFile::exists(path));
        // The same mask for both rows: a fresh store and a tightened one must end up alike.
        QCOMPARE(QFile::permissions(path) & ~(QFile::ReadOwner | QFile::WriteOwner
                                              | QFile::ReadUser | QFile::WriteUser),
                 QFile::Permissions());
    }

    // A key file that cannot be used, or a store that cannot be written: the password is
    // never reported kept, and a key that is there is never replaced.
    void unkeptPasswordSaysWhy_data()
    {
        // Names the thing to damage; the second column is the part of the message that tells this
        // damage from the others.
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("said");
        QTest::newRow("key of 16 bytes") << "key" << "tidak bisa dipakai: panjangnya 16 byte";
        QTest::newRow("key unreadable") << "key folder" << "tidak bisa dibaca";
        QTest::newRow("folder is a file") << "folder" << "tidak bisa disimpan di ";
    }

    void unkeptPasswordSaysWhy()
    {
        QFETCH(QString, spoil);
        QFETCH(QString, said);
        TempDatabase temp;
        ProgramState &s = programState();
        s.MySqlServer = QStringLiteral("db.toko");
        s.MySqlPassword = QStringLiteral("lama");
        // An empty result means success. This first write also makes the key file and the store
        // that are damaged below.
        QCOMPARE(WriteMySqlSettings(), QString());
        // Taken while the old password is stored, to show later that a failed write left the store
        // alone.
        const QByteArray storeBefore = storeFileText();
        const QString key = SecretBox::keyFilePath();
        const QString folder = QFileInfo(key).absolutePath();
        // The length is what makes this key unusable; the message has to name the 16 bytes.
        QByteArray keyBefore(16, '\x5a');
        if (spoil == QLatin1String("key")) {
            QFile file(key);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(keyBefore);
        } else if (spoil == QLatin1String("key folder")) {
            // A folder where the key should be is a key file that cannot be read.
            QVERIFY(QFile::remove(key));
            // Opening a folder for reading fails for root as well, where taking away permissions
            // would not stop it.
            QVERIFY(QDir().mkpath(key));
        } else {
            // With a plain file in the folder's place, neither the folder nor a key in it can be
            // made.
            QVERIFY(QDir(folder).removeRecursively());
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
            keyBefore.clear();
        }
        s.MySqlPassword = QStringLiteral("baru");
        const QString failure = WriteMySqlSettings();
        QVERIFY2(failure.startsWith(QStringLiteral("Pengaturan server tidak tersimpan")),
                 qPrintable(failure));
        QVERIFY2(failure.contains(said), qPrintable(failure));
        // The message names the path that the user has to look at: the folder if that is in the
        // way, otherwise the key file.
        QVERIFY2(failure.contains(spoil == QLatin1String("folder") ? folder : key),
                 qPrintable(failure));
        // The message is meant for the screen, so the password must not appear in it.
        QVERIFY(!failure.contains(QStringLiteral("baru")));
        if (spoil == QLatin1String("key")) {
            QFile file(key);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // A new key would make everything sealed with the old one unreadable, so the file must
            // stay byte for byte as it was.
            QCOMPARE(file.readAll(), keyBefore);
            // The whole store is compared, so a half-done write that changed only the other
            // settings would fail too.
            QCOMPARE(storeFileText(), storeBefore);
            // The next start says why the stored password is not there.
            const QString unread = ReadMySqlSettings();
            QVERIFY2(unread.contains(key), qPrintable(unread));
            // The state still held "baru" from above, so reading has to clear the password and not
            // just leave it.
            QCOMPARE(s.MySqlPassword, QString());
        }
    }

    // The client library takes "localhost" for its socket, where the port is ignored.
    void hostGivenForThePort_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("host");
        QTest::newRow("localhost, default port") << "localhost" << 3306 << "localhost";
        // With 3306 the socket reaches the usual server, but 3399 would be ignored there. The
        // numeric address forces TCP, so the port counts.
        QTest::newRow("localhost, other port") << "localhost" << 3399 << "127.0.0.1";
        QTest::newRow("LocalHost, other port") << "LocalHost" << 3399 << "127.0.0.1";
        QTest::newRow("address, other port") << "192.0.2.7" << 3399 << "192.0.2.7";
        // Only "localhost", in any letter case, is replaced; other names and addresses pass
        // through as given.
        QTest::newRow("name, other port") << "db.toko" << 3307 << "db.toko";
    }

    void hostGivenForThePort()
    {
        QFETCH(QString, server);
        QFETCH(int, port);
        QFETCH(QString, host);
        QCOMPARE(serverHostFor(server, port), host);
    }

    // The reason the server dialog gives, told by the client's or server's error number.
    void failureReasons_data()
    {
        // The port is a text, as in the settings, so that a row can hold one that is not a number.
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("reason");
        const QString noAnswer = QStringLiteral("Server database tidak menjawab di db.toko "
                                                "port 3307. Periksa nama server dan port, dan "
                                                "pastikan server database sedang berjalan.");
        // Speaks of "that password", so it fits only when one was given. The wording without it
        // serves the rows with an empty password.
        const QString refused = QStringLiteral("Server database menolak user \"kasir\" "
                                               "dengan password itu. Periksa user dan "
                                               "password.");
        const QString refusedWithout =
            QStringLiteral("Server database menolak user \"kasir\". Periksa user dan password.");
        const QString rights = QStringLiteral("User \"kasir\" tidak boleh memakai atau "
                                              "membuat database NamaDatabase di server ini. "
                                              "Berilah user itu hak atas database "
                                              "NamaDatabase, atau pakailah user lain.");
        QTest::newRow("socket") << "3307" << "2002" << "sandi" << noAnswer;
        QTest::newRow("tcp") << "3307" << "2003" << "sandi" << noAnswer;
        QTest::newRow("unknown host") << "3307" << "2005" << "sandi" << noAnswer;
        QTest::newRow("password") << "3307" << "1045" << "sandi" << refused;
        QTest::newRow("no password given") << "3307" << "1045" << "" << refusedWithout;
        QTest::newRow("socket login only") << "3307" << "1698" << "" << refusedWithout;
        QTest::newRow("database denied") << "3307" << "1044" << "sandi" << rights;
        QTest::newRow("table denied") << "3307" << "1142" << "sandi" << rights;
        QTest::newRow("privilege") << "3307" << "1227" << "sandi" << rights;
        // An unknown database counts as missing rights: the program makes the database itself, so
        // it is absent only if this user could not create it.
        QTest::newRow("not created") << "3307" << "1049" << "sandi" << rights;
        QTest::newRow("other") << "3307" << "1064" << "sandi"
                               << "Koneksi ke server database gagal.";
        // The letter o stands among the digits. There is no error number in this row, as the text
        // is judged without an answer from a server.
        QTest::newRow("port text") << "33o7" << "" << "sandi"
                                   << "Port \"33o7\" bukan nomor port. Isilah nomor port "
                                      "server database, misalnya 3306.";
    }

    void failureReasons()
    {
        QFETCH(QString, port);
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, reason);
        // The driver's text is a fixed phrase, so that it can be found again at the end of the
        // message.
        const SqlError error(QStringLiteral("said by the driver"), {}, SqlError::ConnectionError,
                             code);
        const QString text = serverFailureReason(
            error, {QStringLiteral("db.toko"), port, QStringLiteral("kasir"), password},
            QStringLiteral("NamaDatabase"));
        // Only the start is compared, because the server's own words may follow the reason.
        QVERIFY2(text.startsWith(reason), qPrintable(text));
        if (!code.isEmpty())
            QVERIFY(text.endsWith(QStringLiteral("\r\n\r\nPesan server: said by the driver")));
    }

    void keysAreReadWithoutRegardToCase()
    {
        TempDatabase temp;
        {
            // The inner block ends before the settings are read: the destructor of QSettings
            // writes pending changes to the file.
            QSettings store(QSettings::IniFormat, QSettings::UserScope, "Tirvalo", "ZELP");
            store.setValue("server/mysqlserver", "db.toko");
            // Group and key both differ in case from the entry above, and the group is spelled in
            // two ways within one store.
            store.setValue("Server/MYSQLPORT", "3310");
        }
        ReadMySqlSettings();
        QCOMPARE(programState().MySqlServer, QStringLiteral("db.toko"));
        QCOMPARE(programState().MySqlPort, QStringLiteral("3310"));
        // Writing replaces the entry whatever case it was stored in.
        QVERIFY(UserSettings(QStringLiteral("ZELP"))
                    .setValue("SERVER", "MySQLSERVER", "baru")
                    .isEmpty());
        QSettings store(QSettings::IniFormat, QSettings::UserScope, "Tirvalo", "ZELP");
        // Where INI keys are case-sensitive, as on Unix, the old spelling would remain as a second
        // entry beside the new one. Two entries that differ only in case would leave open which of
        // them a reader gets.
        QVERIFY(!store.contains("server/mysqlserver"));
        QCOMPARE(UserSettings(QStringLiteral("ZELP")).value("server", "MYSQLSERVER"),
                 QStringLiteral("baru"));
    }

    void passwordThatCannotBeOpenedReadsEmpty()
    {
        TempDatabase temp;
        // Puts a value into the password entry that SecretBox never sealed. setValue() returns an
        // error text, so empty means stored.
        QVERIFY(UserSettings(QStringLiteral("ZELP"))
                    .setValue("SERVER", "MySQLPASSWORD", "plain text")
                    .isEmpty());
        ReadMySqlSettings();
        // The text must not be taken for the password as it stands.
        QCOMPARE(programState().MySqlPassword, QString());

        const QString sealed = SecretBox::protect(QStringLiteral("x"));
        QVERIFY(QFile::remove(SecretBox::keyFilePath()));
        // Called only to have a new key file made in place of the removed one; the sealed text it
        // returns is not needed.
        SecretBox::protect(QStringLiteral("new key"));
        // The text was sealed with the old key, so opening it with the new one gives an empty text
        // and not garbage.
        QCOMPARE(SecretBox::unprotect(sealed), QString());
    }
};

QTEST_MAIN(TestServerSettings)
#include "tst_serversettings.moc"
