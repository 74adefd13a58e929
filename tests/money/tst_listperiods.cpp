#include "Driving.h"
#include "Fixtures.h"
#include "TempDatabase.h"

#include "app/FrmUtama.h"
#include "data/Names.h"
#include "frames/ListWindow.h"
#include "master/MasterWindows.h"
#include "money/MoneyWindows.h"
#include "ui/DateMirror.h"
#include "ui/ListRows.h"
#include "ui/Twips.h"

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

// The period filter that the cash book and the receivables list share: its frame, labels,
// pickers and mirror boxes where the windows have them, its first days, the boxes mirrored
// at every tick over whatever was typed, and a new day refilling the list.
class TestListPeriods : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;
    FrmUtama *m_main = nullptr;

    // Opens the window of the ribbon key, with a row of its table dated on that day.
    ListWindow *openWith(const QString &key, const QString &windowName, const QString &table,
                         const QString &dated)
    {
        if (table == QLatin1String(Tbl::Kas))
            insertRow(table, {{"Faktur", "K1"}, {"Tanggal", dated}, {"Pemasukan", "100"},
                              {"Pengeluaran", "0"}, {"Operator", "admin"},
                              {"PemasukanPengeluaran", "PEMASUKAN"}});
        else
            insertRow(table, {{"Faktur", "K1"}, {"Tanggal", dated}, {"PiutangAwal", "100"},
                              {"Piutang", "100"}, {"PelangganKode", "P001"},
                              {"Status", "Belum lunas"}});
        m_main->dispatch(key);
        return qobject_cast<ListWindow *>(m_main->findChildWindow(windowName));
    }

private slots:
    void initTestCase()
    {
        registerMoneyWindows();
        registerMasterWindows();
    }

    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(10, 0, 0));
        QVERIFY(m_temp->openWithSchema());
        QVERIFY(grantRights(QStringLiteral("admin"),
                            {QStringLiteral("kas"), QStringLiteral("Piutang")}));
        m_main = openMainWindowAs(QStringLiteral("admin"));
        QVERIFY(m_main);
    }

    void cleanup()
    {
        closeWindows({QStringLiteral("FrmUtama")});
        m_main = nullptr;
        m_temp.reset();
    }

    void periodOfEachList_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QDate>("start");
        QTest::newRow("cash book") << "kas" << "FrmKas" << QString(Tbl::Kas)
                                   << QDate(2026, 11, 13);
        QTest::newRow("receivables") << "piutang" << "DdPiutang" << QString(Tbl::Piutang)
                                     << QDate(2025, 12, 18);
    }

    void periodOfEachList()
    {
        QFETCH(QString, key);
        QFETCH(QString, window);
        QFETCH(QString, table);
        QFETCH(QDate, start);
        // A row a day before the first day of the period: listed once the period takes it.
        const QString before = start.addDays(-1).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        ListWindow *list = openWith(key, window, table, before);
        QVERIFY(list);

        auto *frame = list->findChild<QFrame *>(QStringLiteral("Frame1"));
        QVERIFY(frame);
        QCOMPARE(frame->parentWidget(), list);
        QCOMPARE(frame->frameShape(), QFrame::NoFrame);
        QCOMPARE(frame->geometry(), twips(120, 120, 3375, 1095));
        QStringList labels;
        for (QLabel *label : frame->findChildren<QLabel *>())
            labels << QStringLiteral("%1 %2,%3").arg(label->text()).arg(label->x())
                          .arg(label->y());
        labels.sort();
        QCOMPARE(labels, (QStringList{"MULAI TGL 8,8", "S/D TGL 8,40"}));

        const QDate today(2026, 12, 13);
        const struct
        {
            const char *picker;
            const char *box;
            int top;
            QDate day;
        } ends[] = {{"TxtTanggal1", "TxtTgl1", 120, start},
                    {"TxtTanggal2", "TxtTgl2", 600, today}};
        for (const auto &end : ends) {
            auto *picker = frame->findChild<QDateEdit *>(QLatin1String(end.picker));
            auto *box = frame->findChild<QLineEdit *>(QLatin1String(end.box));
            QVERIFY(picker && box);
            QCOMPARE(picker->geometry(), twips(1200, end.top, 2055, 375));
            // The box lies over the day's text, the drop-down button left uncovered.
            QCOMPARE(box->geometry(), twips(1200, end.top, 1695, 375));
            QVERIFY(frame->children().indexOf(box) > frame->children().indexOf(picker));
            QCOMPARE(picker->date(), end.day);
            QCOMPARE(box->text(), mirroredDate(end.day));
        }
        QCOMPARE(list->rows()->rowCount(), 0);

        auto *timer = list->findChild<QTimer *>(QStringLiteral("Timer1"));
        QVERIFY(timer);
        QCOMPARE(timer->interval(), 300);
        QVERIFY(timer->isActive());
        // What is typed into a box stands until the next tick.
        auto *box = frame->findChild<QLineEdit *>(QStringLiteral("TxtTgl1"));
        box->setText(QStringLiteral("kemarin"));
        QTRY_COMPARE(box->text(), mirroredDate(start));

        // A day picked refills the list, and the box follows at the next tick.
        frame->findChild<QDateEdit *>(QStringLiteral("TxtTanggal1"))->setDate(start.addDays(-1));
        QCOMPARE(list->rows()->rowCount(), 1);
        QTRY_COMPARE(box->text(), mirroredDate(start.addDays(-1)));
        frame->findChild<QDateEdit *>(QStringLiteral("TxtTanggal2"))->setDate(start.addDays(-2));
        QCOMPARE(list->rows()->rowCount(), 0);
        QTRY_COMPARE(frame->findChild<QLineEdit *>(QStringLiteral("TxtTgl2"))->text(),
                     mirroredDate(start.addDays(-2)));
    }
};

QTEST_MAIN(TestListPeriods)
#include "tst_listperiods.moc"
