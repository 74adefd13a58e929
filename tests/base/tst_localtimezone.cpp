#include "base/LocalTimeZone.h"

#include <QDateTime>
#include <QTimeZone>
#include <QtTest>

#include <time.h>

namespace {

// Each moment's offset from UTC as local time gives it, a winter and a summer moment of
// two years.
QList<int> localOffsets()
{
    QList<int> offsets;
    for (const QDate &day : {QDate(2026, 1, 15), QDate(2026, 7, 15), QDate(1990, 1, 15),
                             QDate(1990, 7, 15)})
        offsets << QDateTime(day, QTime(12, 0)).offsetFromUtc();
    return offsets;
}

} // namespace

class TestLocalTimeZone : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        qunsetenv("TZ");
        tzset();
    }

    // Read once, the zone is still the system's: the same name and the same local times.
    void unsetZoneStaysTheSystems()
    {
        qunsetenv("TZ");
        tzset();
        const QByteArray zone = QTimeZone::systemTimeZoneId();
        const QList<int> offsets = localOffsets();
        readLocalTimeZoneOnce();
        QCOMPARE(qgetenv("TZ"), QByteArray(":/etc/localtime"));
        QCOMPARE(QTimeZone::systemTimeZoneId(), zone);
        QCOMPARE(localOffsets(), offsets);
    }

    void zoneSetIsKept()
    {
        qputenv("TZ", "Asia/Jakarta");
        tzset();
        readLocalTimeZoneOnce();
        QCOMPARE(qgetenv("TZ"), QByteArray("Asia/Jakarta"));
        QCOMPARE(QTimeZone::systemTimeZoneId(), QByteArray("Asia/Jakarta"));
        QCOMPARE(localOffsets(), (QList<int>{7 * 3600, 7 * 3600, 7 * 3600, 7 * 3600}));
    }
};

QTEST_GUILESS_MAIN(TestLocalTimeZone)
#include "tst_localtimezone.moc"
