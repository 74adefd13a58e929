/*
 * Opens the program's windows on a MariaDB server that goes away and comes back while they are
 * open. A data row names a window, restartCase turns the name into three functions, and
 * everyWindowSurvivesARestart runs them around a stop and a restart of the server. The functions
 * share the test's members: the first notes rows and labels, and the later ones compare with them
 * and with the recorded messages. init fills the tables with the same rows before each case, so
 * the expected counts and sums are fixed. Three further tests cover the login, a save cut off
 * half-way and Ok in the server dialog.
 */
#include "Driving.h"
#include "Fixtures.h"
#include "HomeFolder.h"
#include "MariaDbServer.h"
#include "PrintRecorder.h"
#include "RecordingScreens.h"
#include "TempDatabase.h"
#include "TestSeams.h"
#include "../import/ImportWindowFixture.h"

#include "admin/FrmOperator.h"
#include "admin/FrmPengaturan.h"
#include "data/OperatorStore.h"
#include "app/AllWindows.h"
#include "app/FrmBackOffice.h"
#include "app/FrmLokasiServer.h"
#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Shell.h"
#include "app/Startup.h"
#include "app/StartupScreensImpl.h"
#include "frames/Windows.h"
#include "app/frmLogin.h"
#include "attendance/CheckInPanel.h"
#include "base/WorkbookWriter.h"
#include "attendance/FrmAbsensi.h"
#include "attendance/FrmAbsensiFullScreen.h"
#include "circulation/DdKembali.h"
#include "circulation/DdKembaliDialogs.h"
#include "circulation/FrmDataSewa.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/Names.h"
#include "data/Passwords.h"
#include "data/RecordSet.h"
#include "master/AaBarang.h"
#include "master/AaBarangInput.h"
#include "master/BbPelanggan.h"
#include "money/DdPiutang.h"
#include "money/DdPiutangBayar.h"
#include "money/FrmKas.h"
#include "money/FrmKasInput.h"
#include "frames/ReportWindow.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <functional>

namespace {

const QString kUser = QStringLiteral("kasir");
const QString kPassword = QStringLiteral("rahasia");
const QString kAdmin = QStringLiteral("Admin");
// The same day as the clock that init sets, so the seeded rows count as today's in windows and
// reports that look at the current date.
const QString kToday = QStringLiteral("2026-12-13 00:00:00");

// One statement's rows, each as its columns joined by "|"; the failure when it fails.
QStringList tableRows(const QString &sql)
{
    QStringList rows;
    RecordSet set;
    // A failed query gives one row with its error text. A comparison then prints the reason, and a
    // check for no rows does not pass by mistake.
    if (!set.open(sql))
        return {QStringLiteral("failed: ") + set.errorText()};
    while (set.next()) {
        QStringList cells;
        for (int i = 0; i < set.columns().count(); ++i)
            cells << set.value(i).toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// An error text is no number and turns into 0, so a failed query counts as 0 here, like an empty
// table. Use tableRows where that difference matters.
int count(const char *table)
{
    return tableRows(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table))
        .value(0)
        .toInt();
}

// Every label's text of a window: its totals, among the rest.
QStringList labelTexts(QWidget *window)
{
    // The object name goes in front of each text, so a comparison also notices two totals that
    // have changed places, and its output tells which label differs.
    QStringList texts;
    for (const QLabel *label : window->findChildren<QLabel *>())
        texts << label->objectName() + QLatin1Char('=') + label->text();
    return texts;
}

// Reads the model and not the view, so the comparison covers every row, also those scrolled out of
// sight.
QStringList cells(const ListRowsModel *model)
{
    QStringList rows;
    for (int r = 0; r < model->rowCount(); ++r)
        rows << model->cells(r).join(QLatin1Char('|'));
    return rows;
}

// What a window does before, while and after the server is away.
struct RestartCase
{
    // These functions run after the method that made them has returned. Helpers are therefore
    // captured by value; a reference to a local one would be dangling by then. An empty open marks
    // a name that restartCase does not know.
    std::function<void()> open;      // opened and shown, with the server up
    std::function<void()> whileDown; // tried with the server stopped
    std::function<void()> afterStart; // tried again once it is back
};

} // namespace

// Every window that reads or saves, with the MariaDB server stopped under it and started
// again: while it is down each says why, keeps what it showed and writes nothing; once it
// is back the next action works, without reopening any window, and nothing is lost or
// written twice. The test starts a server of its own, as it stops and starts it.
class TestServerRestarts : public QObject
{
    Q_OBJECT

private:
    // One server for the whole class. Its tables outlive each case, which is why seed empties them
    // first.
    MariaDbServer m_server;
    std::unique_ptr<TempDatabase> m_temp;
    std::unique_ptr<PrintRecorder> m_printer;
    // Stands in for the start-up screens during the whole class and notes the name of each screen
    // asked for. Tests that need the real login or server dialog call RealStartupScreens
    // themselves.
    RecordingScreens m_screens;
    TestSeams m_seams;
    // Opened by init and closed by name in cleanup. It is set to null whenever the main window is
    // closed, since the window may be gone from then on.
    FrmUtama *m_main = nullptr;
    // Noted by the open step and compared in later steps of the same case: what was on screen must
    // outlast the failed reads.
    QStringList m_rowsBefore;
    QStringList m_labelsBefore;

    const QList<MessageRequest> &shown() const { return m_seams.messages->shown; }
    QString documents() const { return m_temp->folder() + QStringLiteral("/home/Documents"); }

    // Gives null when no such window is open or it has another type. The steps look windows up
    // again each time, so none of them holds a pointer from before the restart.
    template <typename T>
    T *child(const char *className) const
    {
        return qobject_cast<T *>(m_main->findChildWindow(QLatin1String(className)));
    }
    template <typename T>
    T *on(QWidget *window, const char *name) const
    {
        return window->findChild<T *>(QLatin1String(name));
    }

    // The last message says that the server is away, after the lead; the messages go.
    void saysLost(const QString &lead = QString())
    {
        // The lead is what the window itself puts in front. With "Data tidak tersimpan: " the
        // message must start "Data tidak tersimpan: koneksi ke database terputus: ...". The match
        // ends before the port number.
        QVERIFY2(!shown().isEmpty(), qPrintable(lead));
        const QString text = shown().last().text;
        QVERIFY2(text.startsWith(lead + QStringLiteral("koneksi ke database terputus: Server "
                                                       "database tidak menjawab di 127.0.0.1 "
                                                       "port ")),
                 qPrintable(text));
        // Without this, a window that stays silent at the next action would pass on the message of
        // the previous one.
        m_seams.messages->shown.clear();
    }
    // Nothing told of a failure.
    void saysNoFailure()
    {
        // Looks for one word in every message, so a notice of success is allowed. Unlike saysLost
        // it leaves the messages in place.
        for (const MessageRequest &message : shown())
            QVERIFY2(!message.text.contains(QLatin1String("koneksi")), qPrintable(message.text));
    }
    QStringList texts() const
    {
        QStringList all;
        for (const MessageRequest &message : shown())
            all << message.text;
        return all;
    }

    void search(QWidget *list, const QString &text)
    {
        typeInto(list, "TxtCari", text);
        QTest::keyClick(on<QLineEdit>(list, "TxtCari"), Qt::Key_Return);
    }
    // The window comes to the front again after another one, as the operator brings it.
    void bringBack(const QString &key)
    {
        // The item list goes in front first; otherwise the window would already be there and would
        // not come back at all. The key must therefore be that of another window.
        m_main->dispatch(QStringLiteral("barang"));
        m_main->dispatch(key);
    }
    void selectRow(QTableView *view, int row)
    {
        view->setCurrentIndex(view->model()->index(row, 1));
    }

    // Refresh, search and edit each reach the server by their own way, so each is tried and must
    // speak for itself. Both seeded items must stay listed throughout.
    RestartCase itemList()
    {
        return {[this] {
                    m_main->dispatch(QStringLiteral("barang"));
                    child<AaBarang>("AaBarang")->IsiLV1();
                    m_rowsBefore = cells(child<AaBarang>("AaBarang")->rows());
                    QCOMPARE(m_rowsBefore.size(), 2);
                },
                [this] {
                    auto *list = child<AaBarang>("AaBarang");
                    clickAtCentre(list, "CmdRefresh");
                    saysLost();
                    search(list, QStringLiteral("Argon"));
                    saysLost();
                    // The edit needs the item's current data, so it must open no dialog when that
                    // cannot be read. Its message has a lead of its own, unlike refresh and
                    // search.
                    clickAtCentre(list, "CmdRubah");
                    saysLost(QStringLiteral("Data tidak bisa dibuka untuk diedit, "));
                    QVERIFY(!Windows::find<AaBarangInput>());
                    // After the failed search for "Argon" both items are still listed: the old
                    // rows are not cleared before the new ones have been read.
                    QCOMPARE(cells(list->rows()), m_rowsBefore);
                    // Brought back, it says so once, though both its rights and its rows
                    // went unread.
                    m_main->dispatch(QStringLiteral("pelanggan"));
                    // Going to the customers with the server down may bring messages of their own.
                    // They are dropped here, so that the count after the next line belongs to the
                    // item list alone.
                    m_seams.messages->shown.clear();
                    m_main->dispatch(QStringLiteral("barang"));
                    QCOMPARE(shown().size(), 1);
                    saysLost();
                    QCOMPARE(cells(list->rows()), m_rowsBefore);
                },
                [this] {
                    auto *list = child<AaBarang>("AaBarang");
                    search(list, QStringLiteral("Argon"));
                    // Column 1 holds the code. The search leaves A-2 as the one row, so the edit
                    // that follows must open "Argon".
                    QCOMPARE(listColumn(list, 1), QStringList{"A-2"});
                    clickAtCentre(list, "CmdRubah");
                    QVERIFY(Windows::find<AaBarangInput>());
                    QCOMPARE(Windows::find<AaBarangInput>()->TxtNama()->text(), "Argon");
                    saysNoFailure();
                }};
    }

    // Two customers are seeded, Budi as P-1 and Ani as P-2. The failed search for Budi must leave
    // both on screen; the one after the restart leaves P-1.
    RestartCase customerList()
    {
        return {[this] {
                    m_main->dispatch(QStringLiteral("pelanggan"));
                    m_rowsBefore = cells(child<BbPelanggan>("BbPelanggan")->rows());
                    QCOMPARE(m_rowsBefore.size(), 2);
                },
                [this] {
                    auto *list = child<BbPelanggan>("BbPelanggan");
                    search(list, QStringLiteral("Budi"));
                    saysLost();
                    QCOMPARE(cells(list->rows()), m_rowsBefore);
                },
                [this] {
                    auto *list = child<BbPelanggan>("BbPelanggan");
                    search(list, QStringLiteral("Budi"));
                    QCOMPARE(listColumn(list, 1), QStringList{"P-1"});
                    saysNoFailure();
                }};
    }

    // The entries are typed once, before the stop. The save after the restart uses what the dialog
    // still holds, so it succeeds only if the failed save cleared nothing.
    RestartCase itemDialog()
    {
        return {[this] {
                    m_main->dispatch(QStringLiteral("barang"));
                    clickAtCentre(child<AaBarang>("AaBarang"), "CmdTambah");
                    AaBarangInput *d = Windows::find<AaBarangInput>();
                    QVERIFY(d);
                    typeInto(d, "TxtKode", QStringLiteral("A-3"));
                    typeInto(d, "TxtNama", QStringLiteral("Helium"));
                    typeInto(d, "TxtHargaPokok", QStringLiteral("100"));
                    typeInto(d, "TxtHargaJual", QStringLiteral("150"));
                },
                [this] {
                    clickAtCentre(Windows::find<AaBarangInput>(), "CmdSimpan");
                    saysLost(QStringLiteral("Data tidak tersimpan: "));
                    QVERIFY(Windows::find<AaBarangInput>());
                },
                [this] {
                    // Still the two seeded items: the failed save wrote nothing, and nothing was
                    // sent later behind the operator's back when the server returned.
                    QCOMPARE(count(Tbl::MASTERBARANG), 2);
                    clickAtCentre(Windows::find<AaBarangInput>(), "CmdSimpan");
                    // The whole list of messages is compared, so this notice must be the only one.
                    // Its spaces belong to the program's text.
                    QCOMPARE(texts(), QStringList{" Data berhasil disimpan    "});
                    QCOMPARE(tableRows("SELECT Kode FROM MASTERBARANG WHERE Kode = 'A-3'"),
                             QStringList{"A-3"});
                }};
    }

    // The desk's check-in and the kiosk's: the code typed stays while it cannot be stored.
    RestartCase checkIn(bool kiosk)
    {
        // The kiosk is a window of its own, while the desk is a child of the main window, so they
        // are found in different ways. From the panel on, both run the same steps.
        const auto panel = [this, kiosk]() -> CheckInPanel * {
            if (kiosk)
                return Windows::find<FrmAbsensiFullScreen>()->panel();
            return child<FrmAbsensi>("FrmAbsensi")->panel();
        };
        // The code of a failed try is still in the box. Selecting it makes the new typing replace
        // it; otherwise the second try would enter "P-1P-1".
        const auto enter = [panel] {
            QLineEdit *box = panel()->codeBox();
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("P-1"));
            QTest::keyClick(box, Qt::Key_Return);
        };
        return {[this, kiosk] {
                    m_main->dispatch(QStringLiteral("presensi"));
                    if (kiosk)
                        QVERIFY(FrmAbsensiFullScreen::showKiosk());
                },
                [this, panel, enter] {
                    enter();
                    saysLost();
                    QCOMPARE(panel()->codeBox()->text(), QStringLiteral("P-1"));
                },
                [this, panel, enter] {
                    // One attendance row is seeded, so 1 means the failed entry left nothing
                    // behind. The next entry makes it 2 and empties the box, which is how a stored
                    // code differs from one that was refused.
                    QCOMPARE(count(Tbl::PRESENSI), 1);
                    enter();
                    saysNoFailure();
                    QCOMPARE(panel()->codeBox()->text(), QString());
                    QCOMPARE(count(Tbl::PRESENSI), 2);
                }};
    }

    // A report keeps its rows and totals; Cetak prints nothing while they cannot be read
    // again, and the rows of its filters once they can.
    RestartCase report(const QString &className, const QString &printed)
    {
        // Looked up by class name at each call, so one set of steps serves every report. The text
        // in "printed" is what must appear on paper.
        const auto window = [this, className] {
            return qobject_cast<ReportWindow *>(m_main->findChildWindow(className));
        };
        // The same call opens the report the first time and brings it to the front later, when it
        // reads its rows again.
        const auto bringToFront = [className] {
            shell()->openChild(className, reportWindowFactory(className));
        };
        return {[this, window, bringToFront] {
                    bringToFront();
                    QVERIFY(window());
                    m_rowsBefore = cells(window()->rows());
                    QVERIFY(!m_rowsBefore.isEmpty());
                    m_labelsBefore = labelTexts(window());
                },
                [this, window, bringToFront] {
                    // The item list takes the front, so that the report really comes back to it.
                    // Both may complain while the server is down; saysLost looks at the last
                    // message, which is the report's, and clears them all.
                    m_main->dispatch(QStringLiteral("barang"));
                    bringToFront();
                    saysLost();
                    QCOMPARE(cells(window()->rows()), m_rowsBefore);
                    QCOMPARE(labelTexts(window()), m_labelsBefore);
                    clickAtCentre(window(), "CmdCetak");
                    saysLost();
                    // Printing reads the rows anew. When that fails no page may come out, not even
                    // one with the rows still on screen, as they may be out of date.
                    QCOMPARE(m_printer->pages.size(), 0);
                    QCOMPARE(labelTexts(window()), m_labelsBefore);
                },
                [this, window, printed] {
                    // Nothing is reopened or refreshed before this click, so Cetak itself must get
                    // the connection back. It makes one page, and the list on screen stays as it
                    // was.
                    clickAtCentre(window(), "CmdCetak");
                    saysNoFailure();
                    QCOMPARE(m_printer->pages.size(), 1);
                    QVERIFY2(m_printer->texts(0).join(' ').contains(printed),
                             qPrintable(m_printer->texts(0).join(' ')));
                    QCOMPARE(cells(window()->rows()), m_rowsBefore);
                }};
    }

    // The seeded debt is 900 with nothing paid, and 300 is typed. Before the second save the row
    // must still read 0 paid and 900 open. After it, 300 is paid and 900 - 300 = 600 is open, with
    // a single payment row, so the amount was not booked twice.
    RestartCase paymentDialog()
    {
        return {[this] {
                    m_main->dispatch(QStringLiteral("piutang"));
                    clickAtCentre(child<DdPiutang>("DdPiutang"), "CmdBayar");
                    DdPiutangBayar *d = Windows::find<DdPiutangBayar>();
                    QVERIFY(d);
                    typeInto(d, "TxtTunai", QStringLiteral("300"));
                },
                [this] {
                    clickAtCentre(Windows::find<DdPiutangBayar>(), "CmdSimpan");
                    saysLost(QStringLiteral("Pembayaran gagal disimpan: "));
                },
                [this] {
                    QCOMPARE(tableRows("SELECT PiutangDibayar, Piutang FROM Piutang"),
                             QStringList{"0|900"});
                    clickAtCentre(Windows::find<DdPiutangBayar>(), "CmdSimpan");
                    saysNoFailure();
                    QCOMPARE(tableRows("SELECT PiutangDibayar, Piutang FROM Piutang"),
                             QStringList{"300|600"});
                    QCOMPARE(count(Tbl::BayarPiutang), 1);
                }};
    }

    // Differs from paymentDialog in that the dialog is not open yet when the server stops. The
    // click must then open none, as the debt cannot be read, and the same click opens it after the
    // restart.
    RestartCase receivablesPay()
    {
        return {[this] { m_main->dispatch(QStringLiteral("piutang")); },
                [this] {
                    clickAtCentre(child<DdPiutang>("DdPiutang"), "CmdBayar");
                    saysLost();
                    QVERIFY(!Windows::find<DdPiutangBayar>());
                },
                [this] {
                    clickAtCentre(child<DdPiutang>("DdPiutang"), "CmdBayar");
                    QVERIFY(Windows::find<DdPiutangBayar>());
                    // Stricter than saysNoFailure: no message of any kind may appear, as opening a
                    // dialog has nothing to report.
                    QVERIFY2(shown().isEmpty(), qPrintable(texts().join('\n')));
                }};
    }

    // The new header is typed while the server is up and saved while it is down. The table must
    // keep "Toko Gas" until the second click, which saves "Toko Gas Baru" without typing it again.
    RestartCase settingsSave()
    {
        return {[this] {
                    m_main->dispatch(QStringLiteral("pengaturan"));
                    typeInto(child<FrmPengaturan>("FrmPengaturan"), "TxtHeader1",
                             QStringLiteral("Toko Gas Baru"));
                },
                [this] {
                    clickAtCentre(child<FrmPengaturan>("FrmPengaturan"), "CmdHeader");
                    saysLost(QStringLiteral("Pengaturan Header gagal disimpan: "));
                },
                [this] {
                    QCOMPARE(tableRows("SELECT Nilai01 FROM Pengaturan WHERE Jenis = 'Header'"),
                             QStringList{"Toko Gas"});
                    clickAtCentre(child<FrmPengaturan>("FrmPengaturan"), "CmdHeader");
                    saysNoFailure();
                    QCOMPARE(tableRows("SELECT Nilai01 FROM Pengaturan WHERE Jenis = 'Header'"),
                             QStringList{"Toko Gas Baru"});
                }};
    }

    // The name in the dialog is compared as well, since a dialog that opened with empty boxes
    // would mean that the operator had not been read after the restart.
    RestartCase operatorEdit()
    {
        const auto edit = [this] {
            clickAtCentre(child<FrmPengaturan>("FrmPengaturan"), "CmdEdit");
        };
        return {[this] { m_main->dispatch(QStringLiteral("pengaturan")); },
                [this, edit] {
                    edit();
                    saysLost();
                    QVERIFY(!Windows::find<FrmOperator>());
                },
                [this, edit] {
                    edit();
                    QVERIFY(Windows::find<FrmOperator>());
                    QCOMPARE(on<QLineEdit>(Windows::find<FrmOperator>(), "TxtNama")->text(),
                             kAdmin);
                    saysNoFailure();
                }};
    }

    RestartCase importRun()
    {
        return {[this] {
                    ImportWindow *window = openImportWindow(QStringLiteral("FfImport1"));
                    QVERIFY(window);
                    // The workbook lies in the case's temporary folder, with one heading row and
                    // one item, BK1. Choosing the sheet must show that item in the preview before
                    // the server stops.
                    const QString path = m_temp->folder() + QStringLiteral("/buku.xlsx");
                    QVERIFY(writeTestWorkbook(path, {{QStringLiteral("Buku"),
                                                      {{"Kode", "Judul"}, {"BK1", "Atlas"}}}}));
                    // Queued before the click, because the file dialog is answered from this queue
                    // as soon as the window asks.
                    m_seams.messages->openAnswers.enqueue(path);
                    clickAtCentre(window, "CmdCari");
                    chooseEntry(window->sheets(), QStringLiteral("Buku"));
                    QCOMPARE(previewColumn(window, 1), QStringList{"BK1"});
                },
                [this] {
                    // Gives the window that is already open. The later steps choose no file again,
                    // so they depend on its keeping the file and sheet chosen before the stop.
                    ImportWindow *window = openImportWindow(QStringLiteral("FfImport1"));
                    m_seams.messages->answers.enqueue(MsgAnswer::Yes);
                    clickAtCentre(window, "CmdProses");
                    saysLost(QStringLiteral("Data tidak diimpor: "));
                },
                [this] {
                    QCOMPARE(count(Tbl::MASTERBARANG), 2);
                    ImportWindow *window = openImportWindow(QStringLiteral("FfImport1"));
                    // Each run asks for confirmation again, so each needs its own answer in the
                    // queue.
                    m_seams.messages->answers.enqueue(MsgAnswer::Yes);
                    clickAtCentre(window, "CmdProses");
                    saysNoFailure();
                    QCOMPARE(tableRows("SELECT Kode FROM MASTERBARANG WHERE Kode = 'BK1'"),
                             QStringList{"BK1"});
                }};
    }

    // The export is started from a link in the back office, so the click goes to a point just
    // inside that link and not to a button.
    RestartCase itemExport()
    {
        const auto exportItems = [this] {
            auto *office = child<FrmBackOffice>("FrmBackOffice");
            QVERIFY(office);
            QTest::mouseClick(office->link(QStringLiteral("A11")), Qt::LeftButton, {},
                              QPoint(5, 5));
        };
        // init tells the program that there is no spreadsheet program, so a finished export is a
        // file in the documents folder of the temporary home.
        const auto files = [this] {
            return QDir(documents()).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
        };
        return {[this] { m_main->dispatch(QStringLiteral("backoffice")); },
                [this, exportItems, files] {
                    exportItems();
                    // Searches inside the message instead of calling saysLost, because the export
                    // puts a text in front that this case does not fix.
                    QVERIFY2(!shown().isEmpty()
                                 && shown().last().text.contains(
                                     QLatin1String("koneksi ke database terputus: Server "
                                                   "database tidak menjawab")),
                             qPrintable(texts().join('\n')));
                    m_seams.messages->shown.clear();
                    // A failed export must leave no file at all, not even an empty one that could
                    // be taken for a good one.
                    QCOMPARE(files(), QStringList());
                },
                [this, exportItems, files] {
                    exportItems();
                    saysNoFailure();
                    QCOMPARE(files().size(), 1);
                }};
    }

    // The return on screen keeps its customer and items and saves once the server is back.
    RestartCase returnWindow()
    {
        // Builds a return of one item for customer P-1 with the server up. The steps after that
        // press only CmdSimpan, so they show whether the list on screen outlasts a failed save.
        const auto window = [this] { return child<DdKembali>("DdKembali"); };
        return {[this, window] {
                    m_main->dispatch(QStringLiteral("kembali"));
                    QVERIFY(window());
                    typeInto(window(), "TxtPelangganKode", QStringLiteral("P-1"));
                    // Typing the code may already have opened the confirmation. Return is sent
                    // only if it has not, so the step works either way and no stray key follows.
                    if (!Windows::find<DdKembaliKonfirmasiPelanggan>())
                        QTest::keyClick(on<QLineEdit>(window(), "TxtPelangganKode"),
                                        Qt::Key_Return);
                    QVERIFY(Windows::find<DdKembaliKonfirmasiPelanggan>());
                    clickAtCentre(Windows::find<DdKembaliKonfirmasiPelanggan>(), "CmdSetuju");
                    // The confirmed dialog must be gone before the item is typed, as the later
                    // lookups go by which windows exist.
                    flushDeletes();
                    window()->AturKondisi();
                    QTest::keyClicks(on<QLineEdit>(window(), "TxtBarangKode"),
                                     QStringLiteral("A-1"));
                    if (!Windows::find<DdKembaliInput>())
                        QTest::keyClick(on<QLineEdit>(window(), "TxtBarangKode"),
                                        Qt::Key_Return);
                    QVERIFY(Windows::find<DdKembaliInput>());
                    clickAtCentre(Windows::find<DdKembaliInput>(), "CmdSewa");
                    flushDeletes();
                    QCOMPARE(window()->returnList()->rowCount(), 1);
                },
                [this, window] {
                    clickAtCentre(window(), "CmdSimpan");
                    saysLost(QStringLiteral("Transaksi gagal disimpan: "));
                    // A successful save would be the moment to start a new return, so the row
                    // still being listed shows that the window did not take the failed save for a
                    // good one.
                    QCOMPARE(window()->returnList()->rowCount(), 1);
                },
                [this, window] {
                    // The rental is still open after the failed save. The second one must do all
                    // its parts together: remove the rental row, set A-1 to "Ready" and add a
                    // circulation row for one item. The single row with TRK1 shows that just one
                    // return was booked.
                    QCOMPARE(count(Tbl::DATASEWA), 1);
                    clickAtCentre(window(), "CmdSimpan");
                    QCOMPARE(texts(), QStringList{"Transaksi berhasil disimpan           "});
                    QCOMPARE(count(Tbl::DATASEWA), 0);
                    QCOMPARE(tableRows("SELECT Status FROM MASTERBARANG WHERE Kode = 'A-1'"),
                             QStringList{"Ready"});
                    QCOMPARE(tableRows("SELECT KodeTransaksi, JumlahItem FROM LaporanSirkulasi "
                                       "WHERE JenisSirkulasi = 'Pengembalian'"),
                             QStringList{"TRK1|1"});
                    // The slip is printed after the save and must still list the returned item, so
                    // the window has to remember it until then.
                    clickAtCentre(window(), "CmdCetak");
                    QCOMPARE(m_printer->pages.size(), 1);
                    QVERIFY(m_printer->texts(0).join(' ').contains(QLatin1String("A-1")));
                }};
    }

    // One rental is seeded and it matches "Oksigen", so the rows after the search are the same as
    // before it.
    RestartCase openRentals()
    {
        const auto window = [this] { return child<FrmDataSewa>("FrmDataSewa"); };
        return {[this, window] {
                    m_main->dispatch(QStringLiteral("datasewa"));
                    m_rowsBefore = cells(window()->rows());
                    QCOMPARE(m_rowsBefore.size(), 1);
                },
                [this, window] {
                    search(window(), QStringLiteral("Oksigen"));
                    saysLost();
                    QCOMPARE(cells(window()->rows()), m_rowsBefore);
                },
                [this, window] {
                    search(window(), QStringLiteral("Oksigen"));
                    saysNoFailure();
                    QCOMPARE(cells(window()->rows()), m_rowsBefore);
                }};
    }

    // The cash book opened while the server is down shows no buttons for now, not for good.
    RestartCase cashBookRights()
    {
        const auto window = [this] { return child<FrmKas>("FrmKas"); };
        const auto buttons = [this, window] {
            QList<bool> visible;
            // isVisibleTo asks whether the button itself is hidden inside the window. isVisible
            // would also be false when the window is not on screen, and would then prove nothing
            // about the rights.
            for (const char *name : {"CmdTambah", "CmdRubah", "CmdHapus"})
                visible << on<BubbleButton>(window(), name)->isVisibleTo(window());
            return visible;
        };
        // Nothing is done with the server up, because the cash book must be opened for the first
        // time while it is down.
        return {[] {},
                [this, window, buttons] {
                    m_main->dispatch(QStringLiteral("kas"));
                    QVERIFY(window());
                    saysLost();
                    QCOMPARE(buttons(), (QList<bool>{false, false, false}));
                    // Coming back while the server is still down must not bring the buttons out:
                    // rights that cannot be read count as not given.
                    bringBack(QStringLiteral("kas"));
                    QCOMPARE(buttons(), (QList<bool>{false, false, false}));
                },
                [this, buttons] {
                    // The window is brought to the front and not reopened, so it has to read the
                    // rights again by itself. seed gave Admin every right, so all three buttons
                    // must appear.
                    bringBack(QStringLiteral("kas"));
                    saysNoFailure();
                    QCOMPARE(buttons(), (QList<bool>{true, true, true}));
                }};
    }

    RestartCase cashEntry()
    {
        return {[this] {
                    m_main->dispatch(QStringLiteral("kas"));
                    clickAtCentre(child<FrmKas>("FrmKas"), "CmdTambah");
                    FrmKasInput *d = Windows::find<FrmKasInput>();
                    QVERIFY(d);
                    clickAtCentre(d, "CmdKodeAuto");
                    typeInto(d, "TxtPemasukanPengeluaran", QStringLiteral("PEMASUKAN"));
                    typeInto(d, "TxtKategori", QStringLiteral("Sewa"));
                    typeInto(d, "TxtKeterangan", QStringLiteral("Sewa regulator"));
                    typeInto(d, "TxtPemasukan", QStringLiteral("75000"));
                },
                [this] {
                    clickAtCentre(Windows::find<FrmKasInput>(), "CmdSimpan");
                    // Searches inside the message, as the text this dialog puts in front is not
                    // fixed here.
                    QVERIFY2(!shown().isEmpty()
                                 && shown().last().text.contains(
                                     QLatin1String("koneksi ke database terputus: Server "
                                                   "database tidak menjawab")),
                             qPrintable(texts().join('\n')));
                    m_seams.messages->shown.clear();
                },
                [this] {
                    // Three entries are seeded and the failed save adds none. The second click
                    // stores the entry still in the dialog, which makes four.
                    QCOMPARE(count(Tbl::Kas), 3);
                    clickAtCentre(Windows::find<FrmKasInput>(), "CmdSimpan");
                    QCOMPARE(texts(), QStringList{"Data KAS berhasil disimpan      "});
                    QCOMPARE(count(Tbl::Kas), 4);
                }};
    }

    // An item code typed and entered while the server is away says so at the first Enter,
    // and the code stays; once the server is back the same Enter confirms the item.
    RestartCase returnItemEntry()
    {
        // Looked up on each call, like the box below, so the steps work on the window that is open
        // at that moment.
        const auto window = [this] { return child<DdKembali>("DdKembali"); };
        const auto box = [this, window] { return on<QLineEdit>(window(), "TxtBarangKode"); };
        return {[this, window] {
                    m_main->dispatch(QStringLiteral("kembali"));
                    QVERIFY(window());
                    typeInto(window(), "TxtPelangganKode", QStringLiteral("P-1"));
                    if (!Windows::find<DdKembaliKonfirmasiPelanggan>())
                        QTest::keyClick(on<QLineEdit>(window(), "TxtPelangganKode"),
                                        Qt::Key_Return);
                    QVERIFY(Windows::find<DdKembaliKonfirmasiPelanggan>());
                    clickAtCentre(Windows::find<DdKembaliKonfirmasiPelanggan>(), "CmdSetuju");
                    flushDeletes();
                    window()->AturKondisi();
                    // Customer P-1 has A-1 on loan, so the list of items out holds one row. That
                    // row must still be there after the failed entry.
                    QCOMPARE(window()->itemsOut()->rowCount(), 1);
                },
                [this, window, box] {
                    QTest::keyClicks(box(), QStringLiteral("A-1"));
                    // A message at a keystroke would take the Enter that follows.
                    QVERIFY2(shown().isEmpty(), qPrintable(texts().join('\n')));
                    QTest::keyClick(box(), Qt::Key_Return);
                    // Counted before saysLost, which clears the messages. One Enter must give one
                    // message, even if it takes more than one read.
                    QCOMPARE(texts().size(), 1);
                    saysLost();
                    QVERIFY(!Windows::find<DdKembaliInput>());
                    QCOMPARE(box()->text(), QStringLiteral("A-1"));
                    QCOMPARE(window()->itemsOut()->rowCount(), 1);
                },
                [this, box] {
                    // Just the Enter is repeated. It can open the item's dialog only because the
                    // code from before is still in the box.
                    QTest::keyClick(box(), Qt::Key_Return);
                    saysNoFailure();
                    QVERIFY(Windows::find<DdKembaliInput>());
                }};
    }

    // A direction chosen while the server is away is said once, and the filter goes back
    // to the direction its rows were read with; once the server is back the choice reads.
    RestartCase cashFlowFilter()
    {
        const auto window = [this] {
            return qobject_cast<ReportWindow *>(m_main->findChildWindow("EeLaporanKas"));
        };
        const auto direction = [window] {
            return window()->combo(QStringLiteral("TxtPemasukanPengeluaran"));
        };
        // Column 1 of the report holds the invoice code, which is enough to tell the rows apart.
        const auto faktur = [window] {
            QStringList codes;
            for (int r = 0; r < window()->rows()->rowCount(); ++r)
                codes << window()->rows()->cell(r, 1);
            return codes;
        };
        return {[this, window] {
                    shell()->openChild(QStringLiteral("EeLaporanKas"),
                                       reportWindowFactory(QStringLiteral("EeLaporanKas")));
                    QVERIFY(window());
                    m_rowsBefore = cells(window()->rows());
                    QCOMPARE(m_rowsBefore.size(), 3);
                    m_labelsBefore = labelTexts(window());
                },
                [this, window, direction] {
                    // Choosing an entry makes the report read at once. That read fails, so the
                    // box, the rows and the totals must all go on telling the same story.
                    chooseEntry(direction(), QStringLiteral("PEMASUKAN"));
                    QCOMPARE(texts().size(), 1);
                    saysLost();
                    // Left on "PEMASUKAN", the box would claim a filter that the rows below it do
                    // not follow. They were read with "SEMUA" and hold income and expense alike.
                    QCOMPARE(direction()->currentText(), QStringLiteral("SEMUA"));
                    QCOMPARE(cells(window()->rows()), m_rowsBefore);
                    QCOMPARE(labelTexts(window()), m_labelsBefore);
                },
                [this, direction, faktur] {
                    chooseEntry(direction(), QStringLiteral("PEMASUKAN"));
                    saysNoFailure();
                    QCOMPARE(direction()->currentText(), QStringLiteral("PEMASUKAN"));
                    // KM-1 and SW-1 are the seeded income; KK-1 is an expense and drops out.
                    QCOMPARE(faktur(), (QStringList{"KM-1", "SW-1"}));
                }};
    }

    // Opened while the server is away, the cash book shows its rows and their totals
    // together once it is back: a search, which keeps the totals of the last fill, has
    // them read when no fill could read them before.
    RestartCase cashBookTotals()
    {
        const auto window = [this] { return child<FrmKas>("FrmKas"); };
        const auto totals = [this, window] {
            QStringList shown;
            for (const char *name : {"TxtPemasukan", "TxtPengeluaran", "TxtSaldo"})
                shown << on<QLabel>(window(), name)->text();
            return shown;
        };
        // Left empty on purpose: no fill may succeed before the server stops, or the search would
        // have earlier totals to keep.
        return {[] {},
                [this, window, totals] {
                    m_main->dispatch(QStringLiteral("kas"));
                    QVERIFY(window());
                    saysLost();
                    QCOMPARE(window()->rows()->rowCount(), 0);
                    // Empty and not "0": zeros would look like a cash book without entries, while
                    // here nothing is known yet.
                    QCOMPARE(totals(), (QStringList{"", "", ""}));
                },
                [this, window, totals] {
                    search(window(), QStringLiteral("KK-1"));
                    saysNoFailure();
                    QCOMPARE(window()->rows()->rowCount(), 1);
                    // The search leaves one row, KK-1, but the totals are those of the whole book:
                    // 20,000 + 15,000 = 35,000 in, 5,000 out, and 30,000 left.
                    QCOMPARE(totals(), (QStringList{"35,000", "5,000", "30,000"}));
                    bringBack(QStringLiteral("kas"));
                    saysNoFailure();
                    // Brought back, the book shows all three entries again, and the totals do not
                    // change because they never followed the search.
                    QCOMPARE(window()->rows()->rowCount(), 3);
                    QCOMPARE(totals(), (QStringList{"35,000", "5,000", "30,000"}));
                }};
    }

    // Tambah while the server is away opens no dialog that could save nothing, and says
    // why, as Rubah does; once it is back the dialog opens.
    RestartCase itemDialogAdd()
    {
        const auto window = [this] { return child<AaBarang>("AaBarang"); };
        return {[this, window] {
                    m_main->dispatch(QStringLiteral("barang"));
                    QVERIFY(window());
                },
                [this, window] {
                    clickAtCentre(window(), "CmdTambah");
                    QCOMPARE(texts().size(), 1);
                    saysLost();
                    // A dialog that was made and then given up would be found until its deletion
                    // is carried out, so that happens before the lookup.
                    flushDeletes();
                    QVERIFY(!Windows::find<AaBarangInput>());
                },
                [this, window] {
                    clickAtCentre(window(), "CmdTambah");
                    saysNoFailure();
                    QVERIFY(Windows::find<AaBarangInput>());
                }};
    }

    // The names must match those in everyWindowSurvivesARestart_data letter for letter. A name
    // that is missing here gives a case without functions, which the test reports as a failure
    // before it stops the server.
    RestartCase restartCase(const QString &name)
    {
        if (name == QLatin1String("item dialog add"))
            return itemDialogAdd();
        if (name == QLatin1String("cash book totals"))
            return cashBookTotals();
        if (name == QLatin1String("cash-flow filter"))
            return cashFlowFilter();
        if (name == QLatin1String("return item entry"))
            return returnItemEntry();
        if (name == QLatin1String("item list"))
            return itemList();
        if (name == QLatin1String("customer list"))
            return customerList();
        if (name == QLatin1String("item dialog"))
            return itemDialog();
        if (name == QLatin1String("check-in desk"))
            return checkIn(false);
        if (name == QLatin1String("check-in kiosk"))
            return checkIn(true);
        // Each report comes with a text that its printed page must contain, taken from the seeded
        // rows. "KM-1" is an invoice code, and "20,000" is that entry's income as the reports
        // write it.
        if (name == QLatin1String("cash-flow report"))
            return report(QStringLiteral("EeLaporanKas"), QStringLiteral("KM-1"));
        if (name == QLatin1String("cash-in report"))
            return report(QStringLiteral("EeLaporanKasMasuk"), QStringLiteral("20,000"));
        if (name == QLatin1String("daily cash report"))
            return report(QStringLiteral("EeLaporanKasHarian"), QStringLiteral("20,000"));
        if (name == QLatin1String("circulation report"))
            return report(QStringLiteral("EeLaporanSirkulasi"), QStringLiteral("PJL-1"));
        if (name == QLatin1String("attendance report"))
            return report(QStringLiteral("EeLaporanAbsensi"), QStringLiteral("Budi"));
        if (name == QLatin1String("payment dialog"))
            return paymentDialog();
        if (name == QLatin1String("receivables Bayar"))
            return receivablesPay();
        if (name == QLatin1String("settings save"))
            return settingsSave();
        if (name == QLatin1String("operator edit"))
            return operatorEdit();
        if (name == QLatin1String("import run"))
            return importRun();
        if (name == QLatin1String("item export"))
            return itemExport();
        if (name == QLatin1String("return window"))
            return returnWindow();
        if (name == QLatin1String("open rentals"))
            return openRentals();
        if (name == QLatin1String("cash book rights"))
            return cashBookRights();
        if (name == QLatin1String("cash entry dialog"))
            return cashEntry();
        return {};
    }

    void seed()
    {
        // The tables stay on the server from case to case, so they are emptied first. Otherwise
        // the rows of an earlier case would change every expected count.
        for (const char *table :
             {"MASTERUSER", "MASTERBARANG", "MASTERPELANGGAN", "DATASEWA", "Kas", "Piutang",
              "BayarPiutang", "PRESENSI", "LaporanSirkulasi", "TRK", "Pengaturan"})
            QVERIFY(executeSql(QStringLiteral("DELETE FROM ") + QLatin1String(table)));
        QStringList rights;
        // Admin gets every right there is, so a button that is hidden or a window that refuses is
        // due to the server and not to the operator.
        for (const OperatorRight &right : operatorRights())
            rights << QLatin1String(right.column);
        QVERIFY(grantRights(kAdmin, rights));
        // A-1 is "Out" with customer P-1 and has its rental row in DATASEWA below. The two belong
        // together: the return cases need both, and a saved return changes both.
        QVERIFY(insertRow(Tbl::MASTERBARANG,
                          {{Col::Kode, "A-1"}, {Col::Nama, "Oksigen"}, {Col::Status, "Out"},
                           {Col::PelangganKode, "P-1"}, {Col::TanggalSewa, kToday}}));
        QVERIFY(insertRow(Tbl::MASTERBARANG,
                          {{Col::Kode, "A-2"}, {Col::Nama, "Argon"}, {Col::Status, "Ready"}}));
        QVERIFY(insertRow(Tbl::MASTERPELANGGAN,
                          {{Col::Kode, "P-1"}, {Col::Nama, "Budi"}, {Col::Alamat, "Jl. 1"}}));
        QVERIFY(insertRow(Tbl::MASTERPELANGGAN,
                          {{Col::Kode, "P-2"}, {Col::Nama, "Ani"}, {Col::Alamat, "Jl. 2"}}));
        // The last value is the customer's code followed by the item's, "P-1" and "A-1" giving
        // "P-1A-1". It has to change along with either of them.
        QVERIFY(insertRow(Tbl::DATASEWA, {{Col::Faktur, "PJL-1"}, {Col::PelangganKode, "P-1"},
                                          {Col::PelangganNama, "Budi"},
                                          {Col::BarangKode, "A-1"}, {Col::BarangNama, "Oksigen"},
                                          {Col::HargaSewa, "15000"},
                                          {Col::TanggalSewa, kToday},
                                          {Col::KodeKhusus, "P-1A-1"}}));
        // Two incomes and one expense, which give the totals 35,000, 5,000 and 30,000 expected
        // elsewhere. The direction follows from the income: KK-1 has "0" there and becomes
        // "PENGELUARAN", and the other two "PEMASUKAN".
        for (const auto &[faktur, income, expense] :
             {std::tuple{"KM-1", "20000", "0"}, {"SW-1", "15000", "0"}, {"KK-1", "0", "5000"}})
            QVERIFY(insertRow(Tbl::Kas, {{Col::Faktur, faktur},
                                         {Col::Tanggal, kToday},
                                         {Col::Waktu, kToday},
                                         {Col::Kategori, "Sewa"},
                                         {Col::Pemasukan, income},
                                         {Col::Pengeluaran, expense},
                                         {Col::Keterangan, "catatan"},
                                         {Col::Operator, kAdmin},
                                         {Col::PemasukanPengeluaran,
                                          QString(income) == "0" ? "PENGELUARAN"
                                                                 : "PEMASUKAN"}}));
        // The starting debt, the paid part and the open part must add up, 900 = 0 + 900, as the
        // payment case reckons on from them.
        QVERIFY(insertRow(Tbl::Piutang, {{Col::Faktur, "R1"},
                                         {Col::Tanggal, "2026-12-01 09:30:00"},
                                         {Col::Waktu, "2026-12-01 09:30:00"},
                                         {Col::Tempo, "Tempo"},
                                         {Col::JatuhTempo, "2027-01-12 00:00:00"},
                                         {Col::PelangganKode, "P-1"},
                                         {Col::PelangganNama, "Budi"},
                                         {Col::PiutangAwal, "900"},
                                         {Col::PiutangDibayar, "0"},
                                         {Col::Piutang, "900"},
                                         {Col::Keterangan, "Sewa kredit"},
                                         {Col::Operator, kAdmin},
                                         {Col::Status, "Belum lunas"}}));
        QVERIFY(insertRow(Tbl::PRESENSI, {{Col::Kode, "P-1"}, {Col::Nama, "Budi"},
                                          {Col::Alamat, "Jl. 1"}, {Col::Tanggal, kToday},
                                          {Col::Waktu, "2026-12-13 08:00:00"},
                                          {Col::Status, "Masuk"}}));
        QVERIFY(insertRow(Tbl::LaporanSirkulasi,
                          {{"TANGGAL", kToday}, {"WAKTU", "2026-12-13 08:30:00"},
                           {"KodeTransaksi", "PJL-1"}, {"KodePELANGGAN", "P-1"},
                           {"NamaPELANGGAN", "Budi"}, {"JenisSirkulasi", "Peminjaman"},
                           {"JumlahItem", "1"}, {"Operator", kAdmin}}));
        QVERIFY(insertRow(Tbl::Pengaturan, {{Col::Jenis, "Header"}, {Col::Nilai01, "Toko Gas"},
                                            {Col::Nilai02, "Jl. Merdeka"},
                                            {Col::Nilai03, "Bandung"}}));
    }

private slots:
    void initTestCase()
    {
        // Skips the whole class when the server cannot be used on this machine, as every case
        // needs it.
        START_MARIADB_OR_SKIP(m_server, kUser, kPassword);
        installFontSubstitutions();
        // Set before the first connection, so that a failing start is noted by the recorder and
        // opens no real window.
        setStartupScreens(&m_screens);
        registerAllWindows();
        // The database and its tables, as the start makes them; each case then connects.
        m_temp = std::make_unique<TempDatabase>();
        useServerKind(m_server, kUser, kPassword);
        ConnectMySqlAndPrepare();
        QVERIFY(mainConnection() && mainConnection()->isOpen());
        // The connection is closed before the temporary database goes. init opens a new one for
        // each case.
        programState().MainConnection.reset();
        m_temp.reset();
    }

    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        // The home folder lies inside the temporary one, so m_temp must exist first, and exports
        // never reach the real documents folder.
        useHomeFolder(m_temp->folder() + QStringLiteral("/home"));
        // As on a machine without a spreadsheet program, so that exports land in documents.
        setKnownSpreadsheetPrograms(QList<SpreadsheetProgram>{});
        m_seams = TestSeams::install();
        // A fixed clock on the day of kToday. With the real date, the seeded rows would soon fall
        // outside anything that shows today.
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(10, 0, 0));
        useServerKind(m_server, kUser, kPassword);
        OpenDatabaseConnection();
        QVERIFY(mainConnection() && mainConnection()->isOpen());
        // Needs the open connection, and must come before the main window: the operator it is
        // opened for gets the account and rights here.
        seed();
        m_printer = std::make_unique<PrintRecorder>();
        m_main = openMainWindowAs(kAdmin, QStringLiteral("palvessa"));
        // A fixed size keeps the layout the same on every machine, so clicks at a button's centre
        // find the button.
        m_main->resize(1366, 768);
        // Whatever opening the main window said is dropped, as the tests count messages from here
        // on.
        m_seams.messages->shown.clear();
    }

    void cleanup()
    {
        // A case that failed while the server was down leaves it running for the next.
        if (!m_server.isRunning())
            QVERIFY(m_server.restart());
        // The dialogs come before the main window, which closes last. The list names every window
        // a case may leave open, also when it failed half-way; a new case with another dialog must
        // add it here.
        closeWindows({QStringLiteral("FrmLokasiServer"), QStringLiteral("AaBarangInput"),
                      QStringLiteral("DdPiutangBayar"),
                      QStringLiteral("FrmKasInput"), QStringLiteral("FrmOperator"),
                      QStringLiteral("DdKembaliInput"),
                      QStringLiteral("DdKembaliKonfirmasiPelanggan"),
                      QStringLiteral("FrmAbsensiFullScreen"), QStringLiteral("frmLogin"),
                      QStringLiteral("FrmUtama")});
        m_main = nullptr;
        m_printer.reset();
        // Takes back the empty list that init set, so it does not stay in force after the case.
        setKnownSpreadsheetPrograms(std::nullopt);
        programState().MainConnection.reset();
        m_temp.reset();
    }

    void cleanupTestCase()
    {
        // The recorder is a member of this object, so the program must let go of it before the
        // object is destroyed.
        setStartupScreens(nullptr);
        resetProgramState();
        m_server.stop();
    }

    void everyWindowSurvivesARestart_data()
    {
        QTest::addColumn<QString>("window");
        // False leaves out the whileDown step, so the window meets the lost connection for the
        // first time after the server is back.
        QTest::addColumn<bool>("triedWhileDown");
        for (const char *name :
             {"item list", "customer list", "item dialog", "check-in desk", "check-in kiosk",
              "cash-flow report", "cash-in report", "daily cash report", "circulation report",
              "attendance report", "payment dialog", "receivables Bayar", "settings save",
              "operator edit", "import run", "item export", "return window", "open rentals",
              "cash book rights", "cash entry dialog", "return item entry", "cash-flow filter", "cash book totals",
              "item dialog add"})
            QTest::newRow(name) << QString::fromLatin1(name) << true;
        // Restarted while nobody used the window: the first action after it already works.
        for (const char *name : {"check-in kiosk", "payment dialog", "settings save",
                                 "import run", "return window", "cash entry dialog"})
            QTest::addRow("%s, restarted while idle", name) << QString::fromLatin1(name)
                                                              << false;
    }

    void everyWindowSurvivesARestart()
    {
        QFETCH(QString, window);
        QFETCH(bool, triedWhileDown);
        const RestartCase steps = restartCase(window);
        // Catches a row whose name restartCase does not know; calling an empty function would
        // throw.
        QVERIFY(steps.open);
        steps.open();
        // A failed check inside a step leaves only that step, not this test. Without asking here,
        // the test would go on, stop the server and bury the first failure under later ones.
        if (QTest::currentTestFailed())
            return;
        // The first step must be silent, so that any later message can be laid to the stopped
        // server.
        QVERIFY2(shown().isEmpty(), qPrintable(texts().join('\n')));
        // The program is not told of this. Its connection still looks open, and the next statement
        // is what finds out that the server has gone.
        m_server.stop();
        if (triedWhileDown) {
            steps.whileDown();
            if (QTest::currentTestFailed())
                return;
        }
        QString error;
        QVERIFY2(m_server.restart(&error), qPrintable(error));
        // A whileDown step may leave messages behind, as the cash book's does. Several last steps
        // compare the whole list of messages, so it has to start empty.
        m_seams.messages->shown.clear();
        steps.afterStart();
    }

    // The server stops under the open login window: the right password is not called
    // wrong, and once the server is back the same typed name and password log in.
    void loginWhileTheServerIsDownSaysSoAndKeepsWhatWasTyped()
    {
        // The main window goes first, since the login must be the one to open it again at the end.
        closeWindows({QStringLiteral("FrmUtama")});
        m_main = nullptr;
        // Stores the hash of a known password directly, so that the test can type that password as
        // the operator would.
        QVERIFY(replacePassword(*mainConnection(), kAdmin, EncodePassword("Rahasia1").hash));
        RealStartupScreens().showLogin();
        auto *login = Windows::find<frmLogin>();
        QVERIFY(login && login->isVisible());
        auto *name = on<QComboBox>(login, "TxtNama");
        auto *password = on<QLineEdit>(login, "TxtPassword");
        // The box may already hold a name, and typing would be added to it.
        name->lineEdit()->clear();
        QTest::keyClicks(name->lineEdit(), kAdmin);
        QTest::keyClicks(password, QStringLiteral("Rahasia1"));
        m_seams.messages->shown.clear();
        m_server.stop();
        clickAtCentre(login, "CmdLogin");
        // Counted and read before saysLost clears the list. One click must give one message, and
        // its title must be about the connection, not about the password.
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().first().title, QStringLiteral("Koneksi Gagal"));
        saysLost();
        QCOMPARE(Windows::find<frmLogin>(), login);
        QVERIFY(!Windows::find<FrmUtama>());
        QCOMPARE(name->currentText(), kAdmin);
        QCOMPARE(password->text(), QStringLiteral("Rahasia1"));
        QString error;
        QVERIFY2(m_server.restart(&error), qPrintable(error));
        // Nothing is typed again: name and password must still be in their boxes for this click to
        // log in.
        clickAtCentre(login, "CmdLogin");
        flushDeletes();
        QVERIFY2(shown().isEmpty(), qPrintable(texts().join('\n')));
        QCOMPARE(programState().CurrentOperatorName, kAdmin);
        QVERIFY(Windows::find<FrmUtama>() && Windows::find<FrmUtama>()->isVisible());
    }

    // A save whose session ends half-way fails whole: none of its later statements runs on
    // a new session, and the next statement after it does.
    void aSaveWhoseSessionEndsFailsWhole()
    {
        // CONNECTION_ID() is the server's number for this session. It is needed to end the session
        // from outside, and later to show that a new one was opened.
        RecordSet id;
        QVERIFY(id.open(QStringLiteral("SELECT CONNECTION_ID()")) && id.next());
        const QString session = id.value(0).toString();
        id.close();
        {
            // The block ends the transaction before the table is read below, so that read is no
            // longer part of the failed save.
            Transaction save(mainConnection());
            QVERIFY(save.isActive());
            QVERIFY(executeSql(QStringLiteral("INSERT INTO TRK (Kode) VALUES ('T1')")));
            // Ends just this one session while the server keeps running. T1 was not committed, so
            // the server takes it back.
            QVERIFY(m_server.runAsRoot({QStringLiteral("KILL ") + session}));
            const WriteResult lost = runWrite(
                *mainConnection(), {QStringLiteral("INSERT INTO TRK (Kode) VALUES ('T2')"), {}});
            QVERIFY(!lost.ok);
            QVERIFY2(lost.errorText.startsWith(QStringLiteral("koneksi ke database terputus: "
                                                              "Server database tidak menjawab")),
                     qPrintable(lost.errorText));
            // The server could take this on a new session at once, and that is the danger: T3
            // would then be stored without T1, half a save. Until the transaction is over, every
            // further statement has to fail, and so does the commit.
            QVERIFY(!executeSql(QStringLiteral("INSERT INTO TRK (Kode) VALUES ('T3')")));
            QVERIFY(!save.commit());
        }
        // None of T1, T2 and T3 is there. That this query works at all shows that the program
        // connects again once the save is over.
        QCOMPARE(tableRows(QStringLiteral("SELECT Kode FROM TRK")), QStringList());
        RecordSet again;
        QVERIFY(again.open(QStringLiteral("SELECT CONNECTION_ID()")) && again.next());
        QVERIFY(again.value(0).toString() != session);
    }

    // "Ok" in the server dialog with the settings unchanged opens a new session, so that a
    // right granted on the server meanwhile counts at once. The start-up check names a
    // missing right to temporary tables as it names a missing right on the database.
    void okInTheServerDialogOpensANewSession()
    {
        closeWindows({QStringLiteral("FrmUtama")});
        m_main = nullptr;
        const QString account = QStringLiteral("'tamu'@'127.0.0.1'");
        QString error;
        // The account may read and write rows but not create temporary tables. It is dropped first
        // in case it already exists, which would make CREATE USER fail.
        QVERIFY2(m_server.runAsRoot({"DROP USER IF EXISTS " + account,
                                     "CREATE USER " + account + " IDENTIFIED BY 'tamu'",
                                     "GRANT SELECT, INSERT, UPDATE, DELETE ON NamaDatabase.* TO "
                                         + account},
                                    &error),
                 qPrintable(error));
        useServerKind(m_server, QStringLiteral("tamu"), QStringLiteral("tamu"));
        m_screens.shown.clear();
        // Connects as that account. The check for missing rights finds one, so the program asks
        // for the server screen and says why.
        ConnectMySqlAndPrepare();
        QCOMPARE(m_screens.shown, QStringList{"server"});
        QCOMPARE(shown().size(), 1);
        QVERIFY2(shown().at(0).text.startsWith(
                     QStringLiteral("User \"tamu\" tidak boleh membuat tabel sementara di "
                                    "database NamaDatabase: ia tidak punya hak CREATE "
                                    "TEMPORARY TABLES")),
                 qPrintable(shown().at(0).text));
        // Despite the missing right the session is open and answers. Its number is kept, to be
        // compared with the one after Ok.
        RecordSet id;
        QVERIFY(id.open(QStringLiteral("SELECT CONNECTION_ID()")) && id.next());
        const QString session = id.value(0).toString();
        id.close();

        // MariaDB does not apply a new right on a database to a session already using it, so
        // pressing Ok must not just go on with the old session.
        QVERIFY(m_server.runAsRoot(
            {"GRANT CREATE TEMPORARY TABLES ON NamaDatabase.* TO " + account}, &error));
        m_seams.messages->shown.clear();
        m_screens.shown.clear();
        // The real dialog is shown while the recorder is still installed. What the dialog asks for
        // after Ok is therefore noted in m_screens: first to close itself, then to show the login.
        RealStartupScreens().showServerLocation();
        auto *dialog = Windows::find<FrmLokasiServer>();
        QVERIFY(dialog);
        clickAtCentre(dialog, "CmdOk");
        QVERIFY2(shown().isEmpty(), qPrintable(texts().join('\n')));
        QCOMPARE(m_screens.shown, (QStringList{"close server", "login"}));
        RecordSet now;
        QVERIFY(now.open(QStringLiteral("SELECT CONNECTION_ID()")) && now.next());
        // A different number proves that a new session was opened, although none of the settings
        // had changed.
        QVERIFY(now.value(0).toString() != session);
    }
};

QTEST_MAIN(TestServerRestarts)
#include "tst_serverrestarts.moc"
