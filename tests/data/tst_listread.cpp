#include "DatabaseKinds.h"

#include "base/CompactRows.h"
#include "data/Connection.h"
#include "data/ListRead.h"
#include "data/RecordSet.h"

#include <QFile>
#include <QtTest>

#include <optional>

namespace {

constexpr int kRows = 30000;
constexpr int kRowsAStatement = 250;

// AddressSanitizer keeps freed memory in a quarantine of its own, which the C library's
// heap never sees, so what the heap hands back cannot be measured under it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kHeapOfItsOwn = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kHeapOfItsOwn = true;
#else
constexpr bool kHeapOfItsOwn = false;
#endif
#else
constexpr bool kHeapOfItsOwn = false;
#endif

// The resident size of this process, in kB.
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

} // namespace

// The read every list makes of its rows, and what it leaves behind.
class TestListRead : public QObject
{
    Q_OBJECT

    KindDatabase m_kind{QStringLiteral("baca_daftar"), MariaDbServer::Shared};

private slots:
    void init()
    {
        OPEN_KIND_OR_SKIP(m_kind);
    }

    void cleanup() { m_kind.close(); }

    // A server sends a list's rows as they are read: the client holds no copy of them all
    // beside the list's cells. The rows the list showed before, freed when the new ones
    // replace them, are the system's again once the event loop turns, not the heap's for as
    // long as the program runs.
    void serverCopyGoesBackOnceTheRowsAreRead_data()
    {
        addKindColumn();
        newKindRow(DatabaseKind::Server);
    }
    void serverCopyGoesBackOnceTheRowsAreRead()
    {
        if (kHeapOfItsOwn)
            QSKIP("the sanitizer's own heap keeps what is freed");
        const auto connection = m_kind.connection();
        QVERIFY(executeSql(QStringLiteral("CREATE TABLE Uji (Kode VARCHAR(20), Isi TEXT)")));
        const QString filler(300, QLatin1Char('x'));
        {
            Transaction transaction;
            QStringList places;
            for (int i = 0; i < kRowsAStatement; ++i)
                places << QStringLiteral("(?, ?)");
            const QString insert = QStringLiteral("INSERT INTO Uji (Kode, Isi) VALUES ")
                                   + places.join(QLatin1String(", "));
            for (int first = 0; first < kRows; first += kRowsAStatement) {
                QVariantList values;
                for (int i = first; i < first + kRowsAStatement; ++i)
                    values << QStringLiteral("K%1").arg(i, 6, 10, QLatin1Char('0')) << filler;
                QVERIFY(executeSql(insert, values));
            }
            QVERIFY(transaction.commit());
        }
        const auto readAll = [&connection] {
            return readList(connection, {QStringLiteral("SELECT * FROM Uji ORDER BY Kode"), {}},
                            [](RecordSet &result) {
                                CompactRows rows(2);
                                while (result.next()) {
                                    rows.addCell(result.value(0).toString());
                                    rows.addCell(result.value(1).toString());
                                }
                                return rows;
                            });
        };
        QCoreApplication::processEvents();
        const long beforeKb = residentKb();
        ListRead read = readAll();
        QVERIFY(!read.failed());
        QCOMPARE(read.rows->rowCount(), kRows);
        QCOMPARE(read.rows->cell(kRows - 1, 0), QStringLiteral("K029999"));
        // The list's cells of more than 9 MB, and no copy of as much beside them.
        const long listKb = residentKb() - beforeKb;
        QVERIFY2(listKb > 8 * 1024 && listKb < 13 * 1024,
                 qPrintable(QStringLiteral("%1 kB").arg(listKb)));
        std::optional<CompactRows> shown = std::move(read.rows);
        QCoreApplication::processEvents();
        // Read again while the rows shown stay, then shown in their place.
        ListRead again = readAll();
        QVERIFY(!again.failed());
        shown = std::move(again.rows);
        QCOMPARE(shown->cell(0, 1), filler);
        // The rows replaced were freed below the new ones: still resident here.
        const long atReturnKb = residentKb() - beforeKb;
        QVERIFY2(atReturnKb > listKb + 6 * 1024,
                 qPrintable(QStringLiteral("%1 kB after %2 kB").arg(atReturnKb).arg(listKb)));
        QTRY_VERIFY2(residentKb() - beforeKb < atReturnKb * 2 / 3,
                     qPrintable(QStringLiteral("%1 kB kept of %2 kB")
                                    .arg(residentKb() - beforeKb)
                                    .arg(atReturnKb)));
    }
};

QTEST_MAIN(TestListRead)
#include "tst_listread.moc"
