/*
 * Runs the taking back of rented items, from a confirmed customer to a saved return and its
 * receipt. A confirmed customer's open rentals are copied into work tables on the database
 * connection and listed in LV1; accepting an item moves it to the chosen rows, and both lists are
 * read again. The save takes its items from the LV2 list on screen, and the receipt is printed
 * from that same list. Steps that touch the work tables get their connection from workConnection,
 * which starts the return anew when the shared connection has been replaced. A timer keeps the
 * entry boxes enabled to match the state reached.
 */
#include "circulation/DdKembali.h"

#include "frames/ConnectionLost.h"
#include "frames/ProgramState.h"
#include "frames/SharedText.h"
#include "frames/Windows.h"
#include "base/Seams.h"
#include "base/TextValues.h"
#include "circulation/CirculationControls.h"
#include "circulation/DaysOut.h"
#include "circulation/DdKembaliDialogs.h"
#include "circulation/LookupStore.h"
#include "circulation/ReturnReceipt.h"
#include "circulation/ReturnStore.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/Lookup.h"
#include "print/PrintDocument.h"
#include "ui/AaaaTheme.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/ListRows.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

namespace {

const QString kNoCustomer = QStringLiteral("  Isikan data siswa yang mengembalikan   ");
const QString kNothingOut =
    QStringLiteral("  Data Pinjam kosong, siswa tidak mempunyai tanggungan   ");
const QString kNothingChosen = QStringLiteral(
    "  Daftar Pengembalian masih kosong, silakan diisi sebelum disimpan   ");

// These positions must match the headings set in the constructor and the cells built in
// listItemsOut. The model has eight columns; the five after OutJudul have no name here because
// they are filled with blanks and shown at width 0.
enum ItemsOutColumn { OutNo, OutKode, OutJudul };
// The order must match the headings in Header and the cells built in IsiLV2. The save and the
// receipt read cells back by these positions, so a column moved in one place alone would store or
// print the wrong text.
enum ReturnColumn { RetNo, RetKode, RetNama, RetIsi, RetHarga, RetTanggal, RetDurasi,
                    RetKodeKhusus };

// Removing the rows instead of clearing the model keeps the headings and the view's column widths.
// The model takes ownership of the appended items, so nothing here deletes them.
void setRows(QStandardItemModel *model, const QList<QStringList> &rows)
{
    model->removeRows(0, model->rowCount());
    for (const QStringList &cells : rows) {
        QList<QStandardItem *> items;
        for (const QString &cell : cells)
            items << new QStandardItem(cell);
        model->appendRow(items);
    }
}

// A position without an item reads as empty text, so callers need no null check of their own.
QString cellOf(const QStandardItemModel *model, int row, int column)
{
    const QStandardItem *item = model->item(row, column);
    return item ? item->text() : QString();
}

QTableView *makeList(QWidget *parent, const QString &name, QStandardItemModel *model,
                     QRect place)
{
    QTableView *list = makeListView(parent, model);
    list->setObjectName(name);
    list->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 9.75));
    // With a minimum of zero, columns given width 0 take no room. RetKodeKhusus is such a column:
    // unseen by the operator, yet its text goes into the save.
    list->horizontalHeader()->setMinimumSectionSize(0);
    list->setGeometry(place);
    return list;
}

} // namespace

DdKembali::DdKembali(QWidget *parent)
    : CirculationWindow(parent)
{
    setObjectName(QStringLiteral("DdKembali"));
    resize(twips(15240), twips(11010));
    const QString sans = QStringLiteral("MS Sans Serif");

    buildCustomerHalf(
        {QStringLiteral("Label3"), QStringLiteral("Telpon    :"), 6120, 37, 7800});

    m_itemsOut = new QStandardItemModel(0, 8, this);
    m_itemsOut->setHorizontalHeaderLabels(
        {QStringLiteral("No"), QStringLiteral("Kode"), QStringLiteral("Judul"),
         QStringLiteral("T. Sewa"), QStringLiteral("J. Kembali"), QStringLiteral("Terlambat"),
         QStringLiteral("Denda"), QStringLiteral("Kode Khusus")});
    m_lv1 = makeList(m_frame1, QStringLiteral("LV1"), m_itemsOut, twips(240, 2400, 12135, 795));
    const int outWidths[] = {450, 2000, 10000, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i)
        m_lv1->setColumnWidth(i, twips(outWidths[i]));

    buildItemRow(
        {QStringLiteral("TxtBarangKode"), QStringLiteral("Microsoft Sans Serif"), 3480, 3480});

    // The model starts without columns. Header gives it its eight, and has to do so before the
    // widths are set.
    m_returnList = new QStandardItemModel(0, 0, this);
    m_lv2 = makeList(m_frame1, QStringLiteral("LV2"), m_returnList,
                     twips(240, 4200, 14175, 1395));

    m_kodeTransaksi = makeLabel(m_frame1, QStringLiteral("TxtKodeTransaksi"),
                                QStringLiteral("TRK000001"), 11640, 3720, sizedFont(sans, 8.25));
    // The label stays hidden and serves as the holder of the return number: BERSIHkanisian puts
    // the next number in it, a save replaces that with the number stored, and the receipt reads it
    // from here.
    m_kodeTransaksi->hide();

    buildFooter({QStringLiteral("PENGEMBALIAN"), QStringLiteral("Label4"), QSize(855, 255),
                 QRect(9960, 7320, 1095, 375)});

    // Nothing signals AturKondisi when the customer or the lists change. It is run again every 200
    // ms instead, so the entry boxes can lag behind a change by about that long.
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(200);

    connect(m_timer1, &QTimer::timeout, this, &DdKembali::AturKondisi);
    connectEntry();

    load();
}

// Runs at the end of the constructor, once the widgets and models it fills exist. The connection
// is opened before the work tables are set up on it, and the timer starts last, so its first tick
// finds a window already reset.
void DdKembali::load()
{
    Header();
    JenisSoftware();
    paintTransactionColours();
    applyBackground();
    OpenDatabaseConnection();
    // The work tables are this connection's own.
    if (const auto connection = mainConnection())
        startWork(connection);
    AturBaru();
    LoadCodeDetectionMode();
    m_timer1->start();
}

void DdKembali::Header()
{
    const QStringList headings = {QStringLiteral("NO"),        QStringLiteral("KODE"),
                                  QStringLiteral("NAMA"),      QStringLiteral("ISI"),
                                  QStringLiteral("HARGA SEWA"), QStringLiteral("TGL. SEWA"),
                                  QStringLiteral("DURASI"),    QStringLiteral("KODE KHUSUS")};
    const int widths[] = {800, 2000, 4000, 2000, 2000, 2000, 2000, 0};
    m_returnList->setColumnCount(headings.size());
    m_returnList->setHorizontalHeaderLabels(headings);
    for (int i = 0; i < headings.size(); ++i)
        m_lv2->setColumnWidth(i, twips(widths[i]));
}

// The comparison ignores case. An edition word other than these three leaves the address as it
// was.
void DdKembali::JenisSoftware()
{
    const QString edition = programState().EditionWord.toLower();
    if (edition == QLatin1String("sekolah") || edition == QLatin1String("universitas"))
        m_pelangganAlamat->hide();
    else if (edition == QLatin1String("umum"))
        m_pelangganAlamat->show();
}

void DdKembali::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut({m_lv1, m_lv2});
}

// Defined here, where ReturnWork is a complete type: the header only declares it, and the
// unique_ptr member needs the full type to delete it.
DdKembali::~DdKembali() = default;

void DdKembali::startWork(const std::shared_ptr<Connection> &connection)
{
    m_work = std::make_unique<ReturnWork>(connection);
    // The lists show the work tables: once refilled on a new session, they are read anew,
    // after the statement that found the session new has ended.
    QPointer<DdKembali> self(this);
    // The guarded pointer covers the window being destroyed before a refill is reported or before
    // the queued call runs. The state is tested inside the queued call, because the return may
    // have ended in the meantime.
    m_work->whenRefilled([self] {
        QTimer::singleShot(0, self, [self] {
            // A saved return stays as it was saved until the next one starts.
            if (!self || !self->m_work || !self->m_work->inProgress())
                return;
            self->IsiLV2();
            self->Proses2_IsiLV1_2x();
        });
    });
}

// There are three outcomes. The connection the work was built on is handed back as it is. A
// missing or unopenable one gives null and leaves the return alone. A different one gets new work
// tables, and the return is reset and null given, so that the caller stops. Callers have to test
// for null before using m_work.
std::shared_ptr<Connection> DdKembali::workConnection()
{
    const auto connection = mainConnection();
    if (!connection || !connection->ensureOpen())
        return nullptr;
    if (m_work && m_work->connection() == connection)
        return connection;
    startWork(connection);
    // AturBaru itself comes back here through BERSIHkanisian and HapusSemuaIsiTemp2. While it
    // runs, a new connection is simply handed over, since the return is being emptied anyway and
    // another reset from here would recurse.
    if (m_resetting)
        return connection;
    // Another connection has none of the rows this return was built on.
    AturBaru();
    return nullptr;
}

bool DdKembali::saidLost()
{
    return saidConnectionLost(mainConnection().get(), this);
}

void DdKembali::AturBaru()
{
    unlockForNext();
    {
        // The flag is held just for the steps that may call workConnection, and the rollback
        // restores it however the block is left.
        QScopedValueRollback<bool> resetting(m_resetting, true);
        BERSIHkanisian();
        ENABLEisian();
        HapusSemuaIsiTemp2();
    }
    m_pelangganKode->setFocus();
}

void DdKembali::BERSIHkanisian()
{
    // This number is a preview read before the save. Without a connection the label keeps its
    // former text; a successful save writes the number really given.
    if (const auto connection = workConnection())
        setCaptionText(m_kodeTransaksi, nextReturnNumber(*connection));
    m_rentalsCode.clear();
    if (m_work)
        m_work->end();
    m_pelangganKode->setText(QString());
    showCustomer(std::nullopt);
    m_pelangganKode->setFocus();
    m_kodeBarang->setText(QString());
    m_itemsOut->removeRows(0, m_itemsOut->rowCount());
    m_returnList->removeRows(0, m_returnList->rowCount());
}

void DdKembali::ENABLEisian()
{
    setEntryEnabled(true, {m_lv2});
}

void DdKembali::DisableISIAN()
{
    setEntryEnabled(false, {m_lv2});
}

// With no customer chosen, customer entry is open and item entry shut. With a customer and an
// unsaved return it is the other way round. With a customer, rows in the return list and the save
// button disabled, both are shut: that disabled button is what marks the return as saved.
void DdKembali::AturKondisi()
{
    // A customer counts as shown once confirmed, even one stored without a name.
    const bool saved = !m_simpan->Enabled();
    bool customerEntry = true;
    bool itemEntry = false;
    if (customerChosen() && m_returnList->rowCount() > 0 && saved) {
        customerEntry = false;
    } else if (customerChosen()) {
        customerEntry = false;
        itemEntry = true;
    }
    m_pelangganKode->setEnabled(customerEntry);
    m_angt->setEnabled(customerEntry);
    m_kodeBarang->setEnabled(itemEntry);
    m_dvd->setEnabled(itemEntry);
    m_lv1->setEnabled(itemEntry);
}

void DdKembali::HapusSemuaIsiTemp2()
{
    if (const auto connection = workConnection())
        m_work->emptyChosen(*connection);
}

bool DdKembali::lv1Event(QEvent *event)
{
    if (event->type() != QEvent::MouseButtonDblClick)
        return false;
    LV1DoubleClick();
    return true;
}

// Blank text gives true without looking at the candidates. They come from the list on screen, so a
// keystroke costs no database read at this point.
bool DdKembali::keystrokeLooksUpItem(const QString &typed)
{
    // A code that a longer one of the customer's items continues waits for the rest.
    QStringList candidates;
    for (int row = 0; row < m_itemsOut->rowCount(); ++row)
        candidates << cellOf(m_itemsOut, row, OutKode);
    return TrimBlanks(typed).isEmpty() || lookUpAtKeystroke(typed, candidates);
}

void DdKembali::MenampilkanDataPenyewa()
{
    if (lockedAfterSave())
        return;
    // An empty list of items out would claim the customer has nothing out: a customer
    // whose items cannot be read is not taken.
    std::optional<RentalCustomer> customer;
    if (!showStoredCustomer(m_offeredCode, &customer))
        return;
    // Set before takeItemsOut, which copies and lists the rentals by this code. When no stored
    // customer came back, the code offered in the dialog is used.
    m_rentalsCode = customer ? customer->kode : m_offeredCode;
    const ReadFailure unread = takeItemsOut();
    if (unread.failed()) {
        sayNotRead(unread);
        if (m_work)
            m_work->end();
        showCustomer(std::nullopt);
        return;
    }
    HapusSemuaIsiTemp2();
    // takeItemsOut reports a missing connection as no failure, so that case is caught here, and
    // the customer is taken back rather than shown with an empty list.
    if (saidLost())
        showCustomer(std::nullopt);
}

void DdKembali::Proses1_Isi_Temp1()
{
    sayNotRead(takeItemsOut());
}

// Copies first and lists second, stopping at the first failure. An empty result means either
// success or no usable connection; a caller that must tell them apart has to ask saidLost.
ReadFailure DdKembali::takeItemsOut()
{
    const auto connection = workConnection();
    if (!connection)
        return {};
    ReadFailure unread;
    if (!m_work->takeItemsOut(*connection, m_rentalsCode, &unread))
        return unread;
    return listItemsOut();
}

void DdKembali::Proses2_IsiLV1_2x()
{
    sayNotRead(listItemsOut());
}

ReadFailure DdKembali::listItemsOut()
{
    const auto connection = workConnection();
    if (!connection) {
        m_itemsOut->removeRows(0, m_itemsOut->rowCount());
        return {};
    }
    ReadFailure unread;
    const QList<ItemStillOut> items = itemsStillOut(*connection, m_rentalsCode, &unread);
    // Returned before the model is touched, so a failed read leaves the former rows standing.
    if (unread.failed())
        return unread;
    QList<QStringList> rows;
    for (const ItemStillOut &item : items) {
        // The number is taken from the rows gathered so far: with none yet, the first item gets
        // "1.", the next "2.". The remaining cells are padded with blanks up to the model's column
        // count.
        QStringList cells = {QString::number(rows.size() + 1) + QLatin1Char('.'), item.kode,
                             item.nama};
        while (cells.size() < m_itemsOut->columnCount())
            cells << QString();
        rows << cells;
    }
    setRows(m_itemsOut, rows);
    return {};
}

void DdKembali::sayNotRead(const ReadFailure &read)
{
    if (read.failed())
        sayReadFailed(read.failure, read.connectionLost, this);
}

void DdKembali::LV1DoubleClick()
{
    if (lockedAfterSave())
        return;
    if (m_itemsOut->rowCount() == 0)
        return;
    const int row = selectedLv1Row();
    if (row < 0)
        return;
    // The code goes into the box first because the lookup, and later the move to the return list,
    // read it from there.
    m_kodeBarang->setText(cellOf(m_itemsOut, row, OutKode));
    ProsesA_TampilkanKonfirmasi();
}

void DdKembali::CmdDVDClick()
{
    if (lockedAfterSave())
        return;
    // The list reads the work rows of this return's connection.
    workConnection();
    openItemsOut();
    setMainWindowInput(false);
}

void DdKembali::ProsesA_TampilkanKonfirmasi()
{
    lookUpItem(AskedBy::Enter);
}

// The lookup is limited to the items of m_rentalsCode. Without a connection only an Enter brings a
// message; a lookup started by typing ends silently, so the operator is not interrupted at each
// keystroke.
void DdKembali::lookUpItem(AskedBy asked)
{
    if (lockedAfterSave())
        return;
    const auto connection = workConnection();
    if (!connection) {
        if (asked == AskedBy::Enter)
            saidLost();
        return;
    }
    const Lookup<ItemStillOut> item =
        findItemStillOut(*connection, m_rentalsCode, m_kodeBarang->text());
    // An item that could not be looked up is no item missing; the code typed stays.
    if (notRead(asked, item) || !item.found)
        return;
    openItemConfirmation(item.found->kode, item.found->nama);
    setMainWindowInput(false);
}

void DdKembali::SetujuKembalikanDVDBerikut()
{
    MasukkanKeTemp2();
}

void DdKembali::MasukkanKeTemp2()
{
    if (lockedAfterSave())
        return;
    const auto connection = workConnection();
    if (!connection) {
        saidLost();
        return;
    }
    // The lists shown stay, and so does the code, while the item cannot be moved.
    ReadFailure unmoved;
    // Two kinds of false are told apart. A failure is reported and changes nothing on screen. An
    // item that was not moved, but without a failure, goes on to the refresh below, which shows
    // what the tables hold now and clears the box.
    if (!m_work->choose(*connection, m_kodeBarang->text(), &unmoved) && unmoved.failed()) {
        sayNotRead(unmoved);
        return;
    }
    IsiLV2();
    Proses2_IsiLV1_2x();
    m_kodeBarang->setText(QString());
}

void DdKembali::IsiLV2()
{
    const auto connection = workConnection();
    if (!connection) {
        m_returnList->removeRows(0, m_returnList->rowCount());
        return;
    }
    // The list shown stays when the return table cannot be read.
    ReadFailure unread;
    const QList<ReturnListRow> chosen = returnListRows(*connection, m_rentalsCode, &unread);
    if (unread.failed()) {
        sayNotRead(unread);
        return;
    }
    // Read once, so that all rows count to the same day even if midnight passes meanwhile. An item
    // rented on the 3rd at 06:00 shows "1.75 hari" on the 5th: two days less 21600 / 86400.
    const QDate today = Seams::clock().now().date();
    QList<QStringList> rows;
    for (const ReturnListRow &row : chosen)
        rows << QStringList{QString::number(rows.size() + 1) + QLatin1Char('.'),
                            row.kode,
                            row.nama,
                            row.isi,
                            row.hargaSewa,
                            rentalDateText(row.tanggalSewa),
                            daysOutText(row.tanggalSewa, today),
                            row.kodeKhusus};
    setRows(m_returnList, rows);
}

// The order decides which message appears: no customer, then nothing out, then nothing chosen. The
// second test needs both lists empty, because a customer whose single item has been moved to the
// return list has none left in LV1 and must still be able to save.
bool DdKembali::listChecksPass()
{
    if (!customerCheckPasses(kNoCustomer))
        return false;
    if (m_itemsOut->rowCount() == 0 && m_returnList->rowCount() == 0) {
        refuse(kNothingOut, m_kodeBarang);
        return false;
    }
    if (m_returnList->rowCount() == 0) {
        refuse(kNothingChosen, m_kodeBarang);
        return false;
    }
    return true;
}

void DdKembali::CmdSimpanClick()
{
    OpenDatabaseConnection();
    // A return whose work rows went with their connection has started anew.
    workConnection();
    // If the call above reset the return, the customer and both lists are empty by now, so the
    // checks stop the save.
    if (listChecksPass())
        SIMPANSUKSES();
}

// The special code travels with each item from its hidden column. On failure the window stays
// unlocked with its lists, so the operator can try again; on success the lists are brought in line
// with what was stored before the window is locked.
void DdKembali::SIMPANSUKSES()
{
    ReturnInput input;
    input.customerCode = m_customerCode;
    input.customerName = m_pelangganNama->text();
    for (int row = 0; row < m_returnList->rowCount(); ++row)
        input.items.append({cellOf(m_returnList, row, RetKode),
                            cellOf(m_returnList, row, RetKodeKhusus)});
    input.operatorName = programState().CurrentOperatorName;
    input.now = Seams::clock().now();

    const auto connection = mainConnection();
    ReturnSaveResult result;
    if (connection)
        result = saveReturn(*connection, input);
    else
        result.error = QStringLiteral("koneksi ke database tidak terbuka.");
    if (!result.saved) {
        sayNotSaved(result.error);
        // What another desk returned is out no more: the lists show again what is.
        if (!result.alreadyReturned.isEmpty())
            if (const auto work = workConnection()) {
                // The work rows are copied anew before either list is read, as both lists are
                // drawn from them.
                m_work->refill(*work);
                IsiLV2();
                Proses2_IsiLV1_2x();
            }
        return;
    }
    // A saved return prints from its list on screen and needs no work rows.
    if (m_work)
        m_work->end();
    setCaptionText(m_kodeTransaksi, result.number);
    // What another desk returned meanwhile is neither in this return nor on its receipt.
    for (int row = m_returnList->rowCount() - 1; row >= 0; --row)
        if (result.alreadyReturned.contains(TrimBlanks(cellOf(m_returnList, row, RetKode))))
            m_returnList->removeRow(row);
    // Closes the gaps left by removed rows: "1.", "3." becomes "1.", "2.".
    for (int row = 0; row < m_returnList->rowCount(); ++row)
        m_returnList->item(row, RetNo)->setText(QString::number(row + 1) + QLatin1Char('.'));
    QString note;
    if (!result.alreadyReturned.isEmpty())
        note = QStringLiteral("\r\n\r\nTidak ikut disimpan: ")
               + alreadyReturnedText(result.alreadyReturned);
    lockAfterSave(QStringLiteral("PENGEMBALIAN"), note);
}

// Everything printed comes from the window as it stands, with durations as counted when the list
// was last filled, so a receipt printed later still agrees with the screen.
void DdKembali::CetakNotaKECIL()
{
    ReturnReceipt receipt;
    fillReceipt(receipt);
    receipt.number = m_kodeTransaksi->text();
    for (int row = 0; row < m_returnList->rowCount(); ++row)
        receipt.rows.append({cellOf(m_returnList, row, RetKode),
                             cellOf(m_returnList, row, RetNama),
                             cellOf(m_returnList, row, RetIsi),
                             cellOf(m_returnList, row, RetHarga),
                             cellOf(m_returnList, row, RetTanggal),
                             cellOf(m_returnList, row, RetDurasi)});
    PrintDocument document(QStringLiteral("Nota Kembali"), currentPrintContext().header);
    printReturnReceipt(document, receipt);
    // A receipt that cannot print has said so; the return stays saved to print later.
    document.end();
}

SearchListDialog *DdKembali::customerLookup()
{
    return Windows::instance<DdKembaliPelanggan>();
}

ConfirmDialog *DdKembali::customerConfirmation()
{
    return Windows::instance<DdKembaliKonfirmasiPelanggan>();
}

void DdKembali::customerConfirmed()
{
    // The box and its "Cari" stay as they are: the next tick switches the entry.
    m_kodeBarang->setEnabled(true);
    m_kodeBarang->setFocus();
    MenampilkanDataPenyewa();
}

void DdKembali::openItemsOut()
{
    auto *list = Windows::instance<DdKembaliDVD>();
    // The dialog keeps this callback, so it holds a guarded pointer and gives an empty code once
    // the window is gone.
    QPointer<DdKembali> self(this);
    list->setFillBy([self] { return self ? self->m_customerCode : QString(); });
    openLookup(list, m_kodeBarang, [this] { ProsesA_TampilkanKonfirmasi(); }, true);
}

void DdKembali::openItemConfirmation(const QString &kode, const QString &nama)
{
    // The close box leaves the code in the box.
    confirmItem(Windows::instance<DdKembaliInput>(), kode, nama,
                [this] { SetujuKembalikanDVDBerikut(); },
                [this] { m_kodeBarang->setText(QString()); }, {});
}

#include "moc_DdKembali.cpp"
