/*
 * Exercises password storage from both sides: EncodePassword makes salted Argon2id hashes, and
 * VerifyPassword checks typed text against those or against an older reversible form, which
 * DecodePassword reads in groups of three characters. The order matters: initTestCase runs once,
 * before init installs the test seams, so it sees the program's own hashing cost while the tests
 * after it start from the lowest one. The failure test makes memory run short for the whole
 * process and must put the limit back itself.
 */
#include "TestSeams.h"

#include "data/Passwords.h"

#include <QFile>
#include <QtTest>

#include <sys/resource.h>
#include <unistd.h>

class TestPasswords : public QObject
{
    Q_OBJECT

private slots:
    // Before any test lowers it: the program's own hashes cost libsodium's interactive
    // limits, and say so in their text.
    void initTestCase()
    {
        const PasswordCost cost = passwordCost();
        QCOMPARE(cost.operations, interactivePasswordCost().operations);
        QCOMPARE(cost.memory, interactivePasswordCost().memory);
        const EncodedPassword encoded = EncodePassword(QStringLiteral("rahasia"));
        QVERIFY(encoded.ok());
        // In this text m counts KiB, so 65536 is 64 MiB; t is the number of passes and p the
        // number of lanes.
        QVERIFY2(encoded.hash.startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$")),
                 qPrintable(encoded.hash));
        QVERIFY(VerifyPassword(QStringLiteral("rahasia"), encoded.hash).matches);
    }

    void init() { m_seams = TestSeams::install(); }

    // What tests hash with: the lowest cost, still a salted Argon2id hash.
    void testsHashAtTheLowestCost()
    {
        const EncodedPassword encoded = EncodePassword(QStringLiteral("rahasia"));
        QVERIFY2(encoded.hash.startsWith(QStringLiteral("$argon2id$v=19$m=8,t=1,p=1$")),
                 qPrintable(encoded.hash));
        QVERIFY(VerifyPassword(QStringLiteral("rahasia"), encoded.hash).matches);
        QVERIFY(!VerifyPassword(QStringLiteral("rahasiA"), encoded.hash).matches);
    }

    void hashingGivesTheHashAndShowsNothing()
    {
        const EncodedPassword encoded = EncodePassword(QStringLiteral("rahasia"));
        QVERIFY(encoded.ok());
        QVERIFY(encoded.error.isEmpty());
        QVERIFY(VerifyPassword(QStringLiteral("rahasia"), encoded.hash).matches);
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    void failedHashingIsReturnedNotShown()
    {
        // The lowest cost needs 8 KiB and would fit in the room left below, so the full cost is
        // set again to make the hash fail.
        setPasswordCost(interactivePasswordCost());
        // A hash that succeeds at this cost first shows that the later failure comes from the
        // limit alone.
        QVERIFY(EncodePassword(QStringLiteral("warm-up")).ok());
        // The hash needs 64 MiB; an address space with little room left refuses it.
        rlimit before{};
        QVERIFY(getrlimit(RLIMIT_AS, &before) == 0);
        rlimit tight = before;
        // The limit covers the whole process, so it is set from present use: 16 MiB more leaves
        // room for small allocations but not for 64 MiB. The hard limit stays as it was, which
        // lets the soft one be raised again.
        tight.rlim_cur = rlim_t(usedAddressSpace() + 16 * 1024 * 1024);
        QVERIFY(setrlimit(RLIMIT_AS, &tight) == 0);
        const EncodedPassword encoded = EncodePassword(QStringLiteral("rahasia"));
        // Restored before the result is checked, because a failed QVERIFY returns at once and
        // would leave the remaining tests short of memory.
        QVERIFY(setrlimit(RLIMIT_AS, &before) == 0);

        QVERIFY(!encoded.ok());
        QVERIFY(encoded.hash.isEmpty());
        QCOMPARE(encoded.error, QStringLiteral("Error# = 7\nDescription = Out of memory\n"
                                               "Source = EncodePassword"));
        QCOMPARE(QString::fromLatin1(kPasswordErrorTitle), QStringLiteral("Program Error!"));
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    void hashFormVerifiesAndIsSaltedEachTime()
    {
        const QString a = EncodePassword(QStringLiteral("rahasia")).hash;
        const QString b = EncodePassword(QStringLiteral("rahasia")).hash;
        QVERIFY(a != b);
        QVERIFY(a.startsWith(QStringLiteral("$argon2id$")));
        // 250 characters is the width of the schema's ordinary text columns.
        QVERIFY(a.size() <= 250);
        for (const QString &stored : {a, b}) {
            const PasswordCheck check = VerifyPassword(QStringLiteral("rahasia"), stored);
            QVERIFY(check.matches);
            QVERIFY(!check.oldForm);
            QVERIFY(!VerifyPassword(QStringLiteral("Rahasia"), stored).matches);
            QVERIFY(!VerifyPassword(QString(), stored).matches);
        }
    }

    void emptyPasswordHashesLikeAnyOther()
    {
        const QString stored = EncodePassword(QString()).hash;
        // An empty password must not be stored as an empty value, since that is read as the old
        // form.
        QVERIFY(isHashForm(stored));
        QVERIFY(VerifyPassword(QString(), stored).matches);
        QVERIFY(!VerifyPassword(QStringLiteral(" "), stored).matches);
    }

    void oldForm_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        const QString admin = oldFormOf(QStringLiteral("admin"));
        QTest::newRow("empty value is the empty password") << QString() << QString() << true;
        QTest::newRow("empty value is not another") << QString() << "x" << false;
        QTest::newRow("all codes") << admin << "admin" << true;
        QTest::newRow("other letter case") << admin << "Admin" << false;
        // Two codes and a space make 7 characters, grouped 3, 3 and 1; the single one left passes
        // as it stands.
        QTest::newRow("codes then a plain character")
            << oldFormOf(QStringLiteral("ab")) + QStringLiteral(" ") << "ab " << true;
        QTest::newRow("short last group passes") << oldFormOf(QStringLiteral("ab")) + "xy"
                                                 << "abxy" << true;
    }

    void oldForm()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        const PasswordCheck check = VerifyPassword(typed, stored);
        QCOMPARE(check.matches, matches);
        // The old form is reported even when the password does not match.
        QVERIFY(check.oldForm);
    }

    void oldFormOfEveryTableCharacterRoundTrips()
    {
        QString all;
        // The loop runs from code 33 to 125, which is 93 characters; the tilde, 126, is left out.
        for (char c = '!'; c < '~'; ++c)
            all += QLatin1Char(c);
        QCOMPARE(all.size(), 93);
        const QString stored = oldFormOf(all);
        QCOMPARE(stored.size(), 3 * 93);
        QCOMPARE(DecodePassword(stored), all);
        QVERIFY(!isHashForm(stored));
    }

    void plainCharacterBetweenCodesMisalignsTheGroups()
    {
        // The groups are counted from the start, so what follows a plain character
        // no longer falls on its codes.
        const QString stored = oldFormOf(QStringLiteral("ab")) + QStringLiteral(" ")
                               + oldFormOf(QStringLiteral("cd"));
        // The space sits at index 6, so the third group is the space and the first two characters
        // of the code for c.
        QVERIFY(DecodePassword(stored) != QStringLiteral("ab cd"));
        QVERIFY(!VerifyPassword(QStringLiteral("ab cd"), stored).matches);
    }

    void decodeGroupsFromTheStart_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("decoded");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("one char") << "~" << "~";
        QTest::newRow("two chars") << "~~" << "~~";
        QTest::newRow("code and one") << oldFormOf("k") + "~" << "k~";
        QTest::newRow("code and two") << oldFormOf("k") + "~~" << "k~~";
    }

    void decodeGroupsFromTheStart()
    {
        QFETCH(QString, stored);
        QFETCH(QString, decoded);
        QCOMPARE(DecodePassword(stored), decoded);
    }

private:
    // The first field of statm is the process's virtual size in pages, the same quantity RLIMIT_AS
    // bounds; 50000 pages of 4096 bytes give 204800000.
    static qulonglong usedAddressSpace()
    {
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            return 0;
        const qulonglong pages = statm.readAll().split(' ').value(0).toULongLong();
        return pages * qulonglong(sysconf(_SC_PAGESIZE));
    }

    TestSeams m_seams;
};

QTEST_MAIN(TestPasswords)
#include "tst_passwords.moc"
