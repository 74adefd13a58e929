#include "DatabaseKinds.h"

#include "base/CompactRows.h"
#include "data/Connection.h"
#include "data/ListRead.h"
#include "data/RecordSet.h"

#include <QFile>
#include <QtTest>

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

    // A server hands the rows over as one buffered copy of every column; the list keeps
    // only its cells. Once the read is done and the event loop turns, the pages of that
    // copy are the system's again, not the heap's for as long as the program runs.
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
        QCoreApplication::processEvents();
        const long beforeKb = residentKb();
        const ListRead read = readList(
            connection, {QStringLiteral("SELECT * FROM Uji ORDER BY Kode"), {}},
            [](RecordSet &result) {
                CompactRows rows(1);
                while (result.next())
                    rows.addCell(result.value(0).toString());
                return rows;
            });
        QVERIFY(!read.failed());
        QCOMPARE(read.rows->rowCount(), kRows);
        QCOMPARE(read.rows->cell(kRows - 1, 0), QStringLiteral("K029999"));
        // The copy of more than 9 MB was freed below the rows kept: still resident here.
        const long atReturnKb = residentKb() - beforeKb;
        QVERIFY2(atReturnKb > 6 * 1024, qPrintable(QStringLiteral("%1 kB").arg(atReturnKb)));
        QTRY_VERIFY2(residentKb() - beforeKb < atReturnKb / 2,
                     qPrintable(QStringLiteral("%1 kB kept of %2 kB")
                                    .arg(residentKb() - beforeKb)
                                    .arg(atReturnKb)));
    }
};

QTEST_MAIN(TestListRead)
#include "tst_listread.moc"
