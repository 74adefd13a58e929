/*
 * Prints short documents through PrintDocument against a double of the print system and checks
 * where the output lands: in a spool file when the job reached the queue, or as a PDF in the
 * documents folder. Each test describes a queue, builds the double before the document, prints and
 * calls end(); then it compares files, shown messages or the double's records. The folders lie
 * under one temporary home shared by the tests, so init() clears them and renews the seams each
 * time.
 */
#include "Fixtures.h"
#include "PrintQueueDouble.h"

#include "print/PrintBackend.h"
#include "print/PrintDocument.h"
#include "ui/Fonts.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(PrintQueue::State)
Q_DECLARE_METATYPE(MsgIcon)

namespace {

// Title, date and time, with dots in the time. The name is compared exactly, so the clock the
// print code reads has to stand at 07:05:00 on that day.
const QString kPdfName = QStringLiteral("Nota Sewa 2026-12-13 07.05.00.pdf");

bool startsAsPdf(const QString &path)
{
    // A missing file fails to open and one shorter than five bytes compares unequal. Both give
    // false, so the same check also serves to show that no PDF arrived.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

} // namespace

// Before a printout goes to the default queue the print system is asked about it: a queue
// that refuses jobs, or a print service that is down, sends the printout to a PDF and says
// why; a paused queue keeps the job and says it waits.
class TestPrintQueue : public QObject
{
    Q_OBJECT

private:
    TestSeams m_seams;
    QTemporaryDir m_home;

    QString documents() const { return m_home.path() + QStringLiteral("/Documents"); }
    QString spool() const { return m_home.path() + QStringLiteral("/spool.pdf"); }

private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        QVERIFY(m_home.isValid());
        // Set before the first printout, so that the Documents folder resolves inside the
        // temporary home and not in the real one.
        qputenv("HOME", QFile::encodeName(m_home.path()));
        // Keeps a user-dirs.dirs of the account running the tests from naming another documents
        // folder.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.path() + QStringLiteral("/.c")));
    }

    void init()
    {
        m_seams = TestSeams::install();
        // Removes the folder itself along with its files: a test then sees only its own PDFs, and
        // the print code has to create the folder again.
        QDir(documents()).removeRecursively();
        QFile::remove(spool());
    }

    void whereAPrintoutGoes_data()
    {
        QTest::addColumn<PrintQueue::State>("state");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<bool>("toQueue");
        QTest::addColumn<QString>("message"); // %1 is the PDF's path
        QTest::addColumn<MsgIcon>("icon");

        using S = PrintQueue::State;
        const QString saved = QStringLiteral(" Hasil cetak disimpan di: %1");
        QTest::newRow("no printer") << S::None << QString() << true << false
                                    << QStringLiteral("Tidak ada printer.") + saved
                                    << MsgIcon::Information;
        QTest::newRow("service down")
            << S::ServiceDown << QString() << true << false
            << QStringLiteral("Layanan cetak (CUPS) tidak berjalan.") + saved << MsgIcon::Warning;
        QTest::newRow("refusing, with its reason")
            << S::Refusing << QStringLiteral("Rejecting Jobs") << true << false
            << QStringLiteral("Printer Kasir tidak menerima pekerjaan cetak: Rejecting Jobs.")
                   + saved
            << MsgIcon::Warning;
        QTest::newRow("refusing, without a reason")
            << S::Refusing << QString() << true << false
            << QStringLiteral("Printer Kasir tidak menerima pekerjaan cetak: antrean ditutup.")
                   + saved
            << MsgIcon::Warning;
        // The reason "Paused" would only repeat the state and is left out of the message; another
        // one, such as "Tinta habis" in the next row, is shown in brackets.
        QTest::newRow("paused") << S::Paused << QStringLiteral("Paused") << true << true
                                << QStringLiteral("Printer Kasir sedang dihentikan: hasil cetak "
                                                  "menunggu di antrean dan dicetak setelah "
                                                  "printer dijalankan lagi.")
                                << MsgIcon::Warning;
        QTest::newRow("paused, with a message")
            << S::Paused << QStringLiteral("Tinta habis") << true << true
            << QStringLiteral("Printer Kasir sedang dihentikan (Tinta habis): hasil cetak "
                              "menunggu di antrean dan dicetak setelah printer dijalankan lagi.")
            << MsgIcon::Warning;
        QTest::newRow("ready") << S::Ready << QString() << true << true << QString()
                               << MsgIcon::None;
        // The queue vanishes between the question and the job: it is tried, yet the outcome is
        // that of having no printer.
        QTest::newRow("ready, but gone when printed to")
            << S::Ready << QString() << false << false
            << QStringLiteral("Tidak ada printer.") + saved << MsgIcon::Information;
    }

    void whereAPrintoutGoes()
    {
        QFETCH(PrintQueue::State, state);
        QFETCH(QString, reason);
        QFETCH(bool, reachable);
        QFETCH(bool, toQueue);
        QFETCH(QString, message);
        QFETCH(MsgIcon, icon);
        PrintQueue queue;
        queue.state = state;
        queue.name = QStringLiteral("Kasir");
        queue.reason = reason;
        // An empty path makes a queue that cannot be printed to, whatever its state says. Nothing
        // hands the double to the document: it takes effect by being built, so it has to come
        // first and outlive the document.
        PrintQueueDouble system(queue, reachable ? spool() : QString());

        PrintDocument doc(QStringLiteral("Nota Sewa"));
        doc.print(QStringLiteral("--TANDA BUKTI PENYEWAAN--"));
        // True in every row: a printout that ends up in a PDF counts as done too.
        QVERIFY(doc.end());

        // The double records the queues a job was tried on. The row whose queue is gone counts as
        // well, since its state is still Ready.
        const bool asked = state == PrintQueue::State::Ready
                           || state == PrintQueue::State::Paused;
        QCOMPARE(system.asked, asked ? QStringList{QStringLiteral("Kasir")} : QStringList());
        QCOMPARE(startsAsPdf(spool()), toQueue);
        const QString pdf = documents() + QLatin1Char('/') + kPdfName;
        QCOMPARE(startsAsPdf(pdf), !toQueue);
        // Hidden files are listed too, so that a temporary file left beside the PDF would show up.
        QCOMPARE(QDir(documents()).entryList(QDir::Files | QDir::Hidden),
                 toQueue ? QStringList() : QStringList{kPdfName});
        if (message.isEmpty()) {
            QCOMPARE(m_seams.messages->shown.size(), 0);
            return;
        }
        QCOMPARE(m_seams.messages->shown.size(), 1);
        // arg() is called just for texts that have a place for the path, as Qt warns when there is
        // no marker to replace.
        QCOMPARE(m_seams.messages->shown.at(0).text,
                 message.contains(QLatin1String("%1")) ? message.arg(pdf) : message);
        QCOMPARE(m_seams.messages->shown.at(0).icon, icon);
    }

    // Without a queue a printout goes to a PDF; on a full disk (the PDF's file opened on
    // /dev/full) it says so, and no file is left.
    void aFullDiskSaysSo()
    {
        // This device opens normally and fails each write for lack of space, so the error arises
        // while writing and not on opening.
        if (!QFileInfo(QStringLiteral("/dev/full")).exists())
            QSKIP("No /dev/full here");
        PrintQueueDouble system;
        Printing::setPdfFileOpener([](QFile &file) {
            file.setFileName(QStringLiteral("/dev/full"));
            return file.open(QIODevice::WriteOnly);
        });
        PrintDocument doc(QStringLiteral("Nota Sewa"));
        doc.print(QStringLiteral("--TANDA BUKTI PENYEWAAN--"));
        const bool ended = doc.end();
        // The opener is set for the whole process. It is taken back before the checks, because a
        // failing QVERIFY returns at once and would leave it in force for later tests.
        Printing::setPdfFileOpener({});
        QVERIFY(!ended);
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QCOMPARE(m_seams.messages->shown.at(0).text,
                 QStringLiteral("Printer tidak dapat dibuka, tidak ada yang dicetak: "
                                "Disk penuh, file tidak dapat disimpan di folder %1.")
                     .arg(documents()));
        QCOMPARE(m_seams.messages->shown.at(0).icon, MsgIcon::Warning);
        QCOMPARE(QDir(documents()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // A printout set up for A4 asks the printer for the lowest quality it offers, where it
    // offers a choice; other printouts leave the printer's own, and so does a PDF.
    void anA4PrintoutAsksForTheLowestQuality_data()
    {
        QTest::addColumn<bool>("a4");
        QTest::addColumn<PrintQueue::State>("state");
        QTest::addColumn<QList<int>>("offered");
        QTest::addColumn<QStringList>("options");
        using S = PrintQueue::State;
        const QList<int> all{3, 4, 5};
        QTest::newRow("draft offered") << true << S::Ready << all
                                       << QStringList{"print-quality", "3"};
        // The lowest is found by value: of 5 and 4 it is 4, neither the first entry nor a fixed 3.
        QTest::newRow("normal and high, in any order")
            << true << S::Ready << QList<int>{5, 4} << QStringList{"print-quality", "4"};
        QTest::newRow("no choice offered") << true << S::Ready << QList<int>() << QStringList();
        QTest::newRow("a paused queue too") << true << S::Paused << all
                                            << QStringList{"print-quality", "3"};
        QTest::newRow("not set up for A4") << false << S::Ready << all << QStringList();
    }

    void anA4PrintoutAsksForTheLowestQuality()
    {
        QFETCH(bool, a4);
        QFETCH(PrintQueue::State, state);
        QFETCH(QList<int>, offered);
        QFETCH(QStringList, options);
        PrintQueue queue;
        queue.state = state;
        queue.name = QStringLiteral("Kasir");
        PrintQueueDouble system(queue, spool());
        system.qualities = offered;
        PrintDocument doc(QStringLiteral("History Angsuran"));
        doc.setA4(a4);
        doc.print(QStringLiteral("HISTORY ANGSURAN PIUTANG"));
        QVERIFY(doc.end());
        // Checked before the options, since an empty option list would also result from a job that
        // never reached the queue.
        QVERIFY(startsAsPdf(spool()));
        QCOMPARE(system.jobOptions, options);
    }

    // Without a queue the printout goes to a PDF, which has no quality to choose.
    void aPdfHasNoQualityToChoose()
    {
        // A default-built queue means there is none, even though the spool path given with it
        // could be written.
        PrintQueueDouble system(PrintQueue(), spool());
        system.qualities = {3, 4, 5};
        PrintDocument doc(QStringLiteral("History Angsuran"));
        doc.setA4(true);
        doc.print(QStringLiteral("HISTORY ANGSURAN PIUTANG"));
        QVERIFY(doc.end());
        QVERIFY(system.asked.isEmpty());
        QVERIFY(system.jobOptions.isEmpty());
        QCOMPARE(QDir(documents()).entryList(QDir::Files).size(), 1);
    }

    // Asked before every printout: a queue closed between two receipts is seen at once.
    void theQueueIsAskedAfreshEachTime()
    {
        PrintQueue queue;
        queue.state = PrintQueue::State::Ready;
        queue.name = QStringLiteral("Kasir");
        PrintQueueDouble system(queue, spool());
        // Ready comes first: a state remembered from that printout would send the second one to
        // the queue as well, and two names would be recorded below.
        for (const PrintQueue::State state : {PrintQueue::State::Ready,
                                              PrintQueue::State::Refusing}) {
            system.queue.state = state;
            PrintDocument doc(QStringLiteral("Nota Sewa"));
            doc.print(QStringLiteral("x"));
            QVERIFY(doc.end());
        }
        QCOMPARE(system.asked, QStringList{QStringLiteral("Kasir")});
        QCOMPARE(QDir(documents()).entryList(QDir::Files), QStringList{kPdfName});
        // The one message belongs to the second printout; a ready queue prints without any.
        QCOMPARE(m_seams.messages->shown.size(), 1);
    }
};

QTEST_MAIN(TestPrintQueue)
#include "tst_printqueue.moc"
