/*
 * Lists receivables for a period and a customer, colours them by due date, shows their totals and
 * starts payments. A change of customer or period ends in IsiLV1, for which this class supplies
 * the statement, the row reading and the work after the fill; readRows leaves the sums in members
 * that afterFill then shows. Each row carries some of its stored values, and Bayar uses them to
 * read the receivable afresh before the payment dialog opens. A failed read of the customer's
 * details is held back and reported after the next fill.
 */
#include "money/DdPiutang.h"

#include "frames/ConnectionLost.h"
#include "frames/Windows.h"
#include "base/Seams.h"
#include "base/TextValues.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"
#include "data/SqlValues.h"
#include "master/CustomerStore.h"
#include "money/DdPiutangBayar.h"
#include "money/EeLaporanBayarPiutang.h"
#include "money/PaymentNumber.h"
#include "ui/BubbleButton.h"
#include "ui/DateMirror.h"
#include "ui/FilterCombo.h"
#include "ui/Fonts.h"
#include "ui/KeptValues.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLineEdit>
#include <QTableView>

#include <utility>

namespace {

const QString kPaidUp = QStringLiteral("Lunas");

// Both the first entry of the customer combo and the value handed to its refill as the fallback.
const QString kAll = QStringLiteral("SEMUA");
const QRgb kOverdue = qRgb(255, 0, 0);
const QRgb kNotDue = qRgb(0, 0, 0);

// The numbers follow the order of receivableListColumns(), from CNo at 0 to CStatus at 12, so a
// column added or moved there must change here too. CKept, 13, lies one past the shown columns and
// holds the kept stored values.
enum Cell { CNo, CFaktur, CTanggal, CTempo, CJatuhTempo, CKode, CNama, CAwal, CDibayar, CSisa,
            CKeterangan, COperator, CStatus, CKept };

ListWindowConfig receivableListConfig()
{
    ListWindowConfig c;
    c.table = QLatin1String(Tbl::Piutang);
    c.titleName = QStringLiteral("Label1");
    c.titleText = QStringLiteral("PIUTANG");
    c.titleLeftTwips = 3600;
    c.titlePoints = 15.75;
    c.columns = receivableListColumns();
    c.keyField = QLatin1String(Col::Faktur);
    // Without entry buttons the window offers no form for a new row, which is why openEntry below
    // does nothing.
    c.entryButtons = false;
    c.hasRefresh = false;
    c.listTwips = QPoint(120, 1320);
    c.listHeightMarginTwips = 2500;
    c.searchHintOnFocusOut = true;
    c.searchHintAtActivation = false;
    // After a payment the list is refilled; the next "Bayar" stays with the same receivable.
    c.keepSelectedKey = true;
    return c;
}

// The stored columns whose shown cell is their stored text, untouched. A payment finds its
// receivable by the values it never changes and reads the others afresh: those are not kept.
const KeptValues &keptReceivable()
{
    // Built once, on the first call. The list runs parallel to receivableColumns(), so s indexes
    // both: each entry names the shown cell that holds the stored text, and the columns a payment
    // changes are struck out.
    static const KeptValues kept([] {
        QVector<int> shown = shownAsStored(receivableListColumns(), receivableColumns());
        for (int s = 0; s < shown.size(); ++s)
            if (changesWithPayment(receivableColumns().at(s)))
                shown[s] = KeptValues::kNotKept;
        return shown;
    }());
    return kept;
}

// The label is sized to the text it has now. Callers whose text comes later set a fixed geometry
// afterwards, since an empty label would otherwise stay too small for it.
QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, int left, int top,
                  const QString &colour, const QString &fontName = QStringLiteral("MS Sans Serif"),
                  double points = 8.25)
{
    auto *label = new QLabel(text, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    label->setFont(sizedFont(fontName, points));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour));
    label->move(twips(left), twips(top));
    label->adjustSize();
    return label;
}

const QString kBlue = QStringLiteral("rgb(0,0,255)");
const QString kDarkBlue = QStringLiteral("rgb(0,0,128)");

// The place is given in twips and converted here, number by number.
BubbleButton *makeButton(QWidget *parent, const QString &name, const QString &caption,
                         const QRect &place, int style)
{
    auto *button = new BubbleButton(parent);
    button->setObjectName(name);
    button->setCaption(caption);
    button->setFont(sizedFont(QStringLiteral("Tahoma"), 9));
    button->setStyle(style);
    button->setGeometry(twips(place.x()), twips(place.y()), twips(place.width()),
                        twips(place.height()));
    return button;
}

} // namespace

// One definition serves the screen, the sums, the printout and the kept values. Bringing the open
// total to whole units at every row can differ from doing it once: three amounts of 0.4, rounded
// to nearest, give 0 row by row but 1 from 1.2 at the end.
const ListColumns &receivableListColumns()
{
    // The amounts show whole and grouped; the open amount's total is brought to whole units
    // after every row, not only at the end.
    static const ListColumns columns = {
        listColumn("No", 600).printedAt("No.", 2),
        listColumn("Faktur", 1500, Col::Faktur).printedAt(6),
        listColumn("Tanggal", 1500, Col::Tanggal).shows(CellKind::Day).printedAt(35),
        listColumn("Tempo", 1500, Col::Tempo),
        listColumn("JatuhTempo", 1500, Col::JatuhTempo)
            .shows(CellKind::Day)
            .printedAt("Jth.Tempo", 50),
        listColumn("Kode Pelanggan", 1500, Col::PelangganKode).printedAt("Plg.Kode", 65),
        listColumn("Nama Pelanggan", 2000, Col::PelangganNama).printedAt("Plg.Nama", 80),
        listColumn("Piutang Awal", 1500, Col::PiutangAwal)
            .shows(CellKind::Grouped)
            .adds(ColumnSum::Stored)
            .printedAt("PiutangAwal", 110),
        listColumn("Telah Dibayar", 1500, Col::PiutangDibayar)
            .shows(CellKind::Grouped)
            .adds(ColumnSum::Stored)
            .printedAt("TelahDibayar", 125),
        listColumn("Sisa Piutang", 1500, Col::Piutang)
            .shows(CellKind::Grouped)
            .adds(ColumnSum::StoredWholeAtEachRow)
            .printedAt("SisaPiutang", 140),
        listColumn("keterangan", 1500, Col::Keterangan),
        listColumn("Operator", 1500, Col::Operator),
        listColumn("Status", 1500, Col::Status)};
    return columns;
}

QString receivableGoneText()
{
    return QStringLiteral("Data piutang sudah berubah atau terhapus, silakan buka lagi");
}

DdPiutang::DdPiutang(QWidget *parent)
    : ListWindow(receivableListConfig(), parent), m_period(this)
{
    setObjectName(QStringLiteral("DdPiutang"));
    const QString sans = QStringLiteral("MS Sans Serif");
    makeLabel(this, QStringLiteral("Label2"), QStringLiteral("PELANGGAN"), 3600, 480,
              QStringLiteral("black"), sans, 9.75);
    m_pelanggan = new QComboBox(this);
    m_pelanggan->setObjectName(QStringLiteral("TxtPelangganKode"));
    m_pelanggan->setEditable(true);
    // Keeps Enter from adding the typed text to the list of customers.
    m_pelanggan->setInsertPolicy(QComboBox::NoInsert);
    // The built-in completer would finish a half-typed code by itself, and the changed text would
    // filter for a customer nobody chose.
    m_pelanggan->setCompleter(nullptr);
    m_pelanggan->setFont(sizedFont(sans, 9.75));
    m_pelanggan->setGeometry(twips(3600, 720, 1575, 360));

    // The three texts stay empty until a customer is looked up, so the size is fixed here.
    const auto customerLabel = [this](const char *name, int top) {
        QLabel *label = makeLabel(this, QLatin1String(name), QString(), 5280, top, kDarkBlue);
        label->setGeometry(twips(5280, top, 1530, 195));
        return label;
    };
    m_nama = customerLabel("TxtPelangganNama", 360);
    m_alamat = customerLabel("TxtPelangganAlamat", 600);
    m_telpon = customerLabel("TxtPelangganTelpon", 840);

    // Returns only the value label; the caption and the colon never change and belong to the
    // window as its children.
    const auto total = [this](const QString &caption, const char *name, int top) {
        makeLabel(this, {}, caption, 7080, top, kDarkBlue);
        makeLabel(this, {}, QStringLiteral(":"), 8160, top, kDarkBlue);
        // Blank until a fill succeeds: a first fill that fails shows no sums at all.
        QLabel *value = makeLabel(this, QLatin1String(name), QString(), 8400, top, kDarkBlue);
        value->setGeometry(twips(8400, top, 1455, 195));
        return value;
    };
    m_totalAwal = total(QStringLiteral("Piutang Awal"), "TxtTotalPiutangAwal", 360);
    m_totalDibayar = total(QStringLiteral("Telah dibayar"), "TxtTotalPiutangDibayar", 600);
    m_totalSisa = total(QStringLiteral("Sisa Piutang"), "TxtTotalPiutang", 840);

    const QString verdana = QStringLiteral("Verdana");
    // The legend repeats the row colours: black stands beside "Belum jatuh tempo" like kNotDue,
    // red beside "Sudah jatuh tempo" like kOverdue. Change them together.
    for (const auto &[colour, top] : {std::pair{QStringLiteral("black"), 165},
                                      std::pair{QStringLiteral("red"), 405}}) {
        auto *square = new QFrame(this);
        square->setStyleSheet(QStringLiteral("background: %1;").arg(colour));
        square->setGeometry(twips(9960, top, 135, 135));
    }
    makeLabel(this, QStringLiteral("Label7"), QStringLiteral("Belum jatuh tempo (belum lunas)"),
              10200, 120, QStringLiteral("black"), verdana);
    makeLabel(this, QStringLiteral("Label8"), QStringLiteral("Sudah jatuh tempo (belum lunas)"),
              10200, 360, QStringLiteral("black"), verdana);

    m_cetak = makeButton(this, QStringLiteral("CmdCetak"), QStringLiteral("Cetak"),
                         {9960, 720, 615, 255}, 7);
    // The top of 0 for this button and the next is provisional: resizeEvent lines them up with
    // m_keluar.
    m_bayar = makeButton(this, QStringLiteral("CmdBayar"), QStringLiteral("Bayar"),
                         {120, 0, 1455, 375}, 7);
    m_daftarBayar = makeButton(this, QStringLiteral("CmdDaftarBayar"),
                               QStringLiteral("Daftar Angsuran"), {2000, 0, 1575, 375}, 6);
    m_daftarBayar->setColorButtonUp(0xDAB08E);
    m_daftarBayar->setColorButtonHover(0xFAF5E6);
    m_daftarBayar->setColorButtonDown(0xFAF5E6);

    // The period and the combo get their first values before any signal is connected below, so
    // setting them does not refill the list each time.
    load();
    m_period.setDaysBack(360);
    TampilkanPelanggan();
    AturKetersediaanTombol();

    m_period.onChange(this, [this] { IsiLV1(); });
    connect(m_pelanggan, &QComboBox::editTextChanged, this, &DdPiutang::customerChanged);
    connect(m_pelanggan, &QComboBox::activated, this, &DdPiutang::customerChanged);
    // A double-click shows the customer afresh and refills, without changing the text.
    m_pelanggan->lineEdit()->installEventFilter(this);
    connect(m_cetak, &BubbleButton::Click, this, &DdPiutang::CetakLAPORAN);
    connect(m_bayar, &BubbleButton::Click, this, &DdPiutang::Bayar);
    connect(m_daftarBayar, &BubbleButton::Click, this, &DdPiutang::DaftarAngsuran);
    m_period.startMirroring();
}

// The child widgets are destroyed by the QWidget base, after this destructor has ended. A signal
// or event from them would then reach an object whose own part is already gone, so all three paths
// are cut here.
DdPiutang::~DdPiutang()
{
    // The combo and pickers report their last changes while the window goes.
    disconnect(m_pelanggan, nullptr, this, nullptr);
    m_pelanggan->lineEdit()->removeEventFilter(this);
    m_period.disconnect(this);
}

// Each activation refills the list, so payments and changes made in other windows show on return.
void DdPiutang::Activate()
{
    ListWindow::Activate();
    // The connection has said it is gone; the rows shown stay.
    if (rightsRead())
        IsiLV1();
}

void DdPiutang::TampilkanPelanggan()
{
    const auto connection = mainConnection();
    // No value means the codes were not read. Only a connection that has closed stops the refill;
    // in other cases the missing list counts as empty and the combo offers just SEMUA.
    const std::optional<QStringList> customers =
        connection ? customerCodes(*connection) : std::nullopt;
    // A list that cannot be read leaves the filter as it is.
    if (!customers && connection && !connection->isOpen())
        return;
    refillFilterCombo(m_pelanggan, QStringList{kAll} + customers.value_or(QStringList()), kAll);
}

void DdPiutang::TampilkanPelangganName()
{
    Lookup<CustomerContact> found;
    const auto connection = mainConnection();
    if (connection)
        found = customerContact(*connection, TrimBlanks(m_pelanggan->currentText()));
    // The details shown stay while they cannot be read; the fill that follows says why, or
    // after its rows, if it could read them, says why these could not be.
    m_contactUnread = found;
    // A failed read leaves the labels alone, while a code that simply matches no customer goes on
    // and blanks all three.
    if (found.failed())
        return;
    const std::optional<CustomerContact> &contact = found.found;
    m_nama->setText(contact ? contact->nama : QString());
    m_alamat->setText(contact ? contact->alamat : QString());
    m_telpon->setText(contact ? contact->telpon : QString());
}

// The double-click is only watched: it goes on to the base, whose answer decides whether the line
// edit still receives it.
bool DdPiutang::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pelanggan->lineEdit() && event->type() == QEvent::MouseButtonDblClick)
        customerChanged();
    return ListWindow::eventFilter(watched, event);
}

// The details must be read before the fill, because afterFill reports the failure that this read
// may have left.
void DdPiutang::customerChanged()
{
    TampilkanPelangganName();
    IsiLV1();
}

// The text and its parameters come from one Statement, so the placeholders and values stay in
// step; the caller's list is replaced, not added to.
QString DdPiutang::listStatement(QVariantList &parameters) const
{
    const auto connection = mainConnection();
    const Statement list = receivableListStatement(
        dialectOf(connection.get()),
        {m_period.start()->date(), m_period.end()->date(), m_pelanggan->currentText()});
    parameters = list.parameters;
    return list.sql;
}

// A search stays within the chosen period but ignores the chosen customer.
Statement DdPiutang::searchQuery(const QString &typed) const
{
    const auto connection = mainConnection();
    return receivableSearchStatement(dialectOf(connection.get()),
                                     m_period.start()->date(), m_period.end()->date(), typed);
}

CompactRows DdPiutang::readRows(RecordSet &result, bool search)
{
    // Read once, so a fill that runs past midnight judges every row by the same day.
    const QDate today = Seams::clock().now().date();
    RowRules rules;
    rules.search = search;
    rules.kept = &keptReceivable();
    // The due day itself already counts as overdue: due on 10 May, a row is red on 10 May and
    // black on 9 May. The lambda holds today by reference, so the rules must not outlive this
    // call.
    rules.colour = [&today](const ListRow &row) {
        return row.dayOnOrBefore(CJatuhTempo, today) ? kOverdue : kNotDue;
    };
    ReadRows read = readListRows(result, config().columns, rules);
    // Sums of a search are dropped, so these members keep describing the last full fill.
    if (!search) {
        m_awal = read.sums.at(CAwal);
        m_dibayar = read.sums.at(CDibayar);
        m_sisa = read.sums.at(CSisa);
    }
    // A member of a local is not moved on return by itself; without the move the rows would be
    // copied.
    return std::move(read.rows);
}

void DdPiutang::afterFill(bool search)
{
    // Taking the failure out and clearing it in one step makes sure it is told once and not again
    // after the next fill.
    const ReadFailure unread = std::exchange(m_contactUnread, {});
    if (unread.failed())
        sayReadFailed(unread.failure, unread.connectionLost, this);
    // A search leaves the totals of the last fill.
    if (search)
        return;
    // Kept as numbers besides the labels, because view() hands the same totals to the printout.
    m_totals = {m_awal, m_dibayar, m_sisa};
    m_totalAwal->setText(receivableTotalText(m_totals.initial));
    m_totalDibayar->setText(receivableTotalText(m_totals.paid));
    m_totalSisa->setText(receivableTotalText(m_totals.open));
}

// Columns that a payment changes are missing from the result, so it serves to find the receivable,
// not to read its amounts or judge whether it is paid.
StoredReceivable DdPiutang::storedRow(int row) const
{
    StoredReceivable stored;
    stored.values = keptReceivable().decode(*m_model, row, CKept);
    return stored;
}

// Starts a payment for the selected row in three steps: find the row, read it afresh from the
// database, then open the dialog with what was read. The shown cells are never handed on, as they
// may be older than the last payment.
void DdPiutang::Bayar()
{
    const int row = selectedRow();
    if (row < 0) {
        showMessage(QStringLiteral("Daftar Piutang Kosong !     "), QString(), MsgIcon::None,
                    this);
        return;
    }
    const auto connection = mainConnection();
    const Lookup<StoredReceivable> read =
        connection ? readReceivable(*connection, storedRow(row)) : Lookup<StoredReceivable>();
    // A row that could not be read has not changed: the dialog does not open, and why.
    if (read.failed()) {
        sayReadFailed(read.failure, read.connectionLost, this);
        return;
    }
    // Status is compared without surrounding blanks and letter case, so " lunas" also counts as
    // paid up.
    const std::optional<StoredReceivable> &receivable = read.found;
    if (!receivable
        || TrimBlanks(receivable->text(Col::Status)).compare(kPaidUp, Qt::CaseInsensitive) == 0) {
        // Paid up, removed or unreadable since the fill: a payment needs the row as it is.
        showMessage(receivableGoneText(), QStringLiteral("Bayar"), MsgIcon::Warning, this);
        // The refill replaces the outdated row that led here.
        IsiLV1();
        return;
    }
    // One moment serves both the payment number and the payment date, so the two cannot fall on
    // different sides of midnight.
    const QDateTime now = Seams::clock().now();
    const QString number = paymentNumber(receivable->text(Col::Faktur), now);
    Windows::instance<DdPiutangBayar>()->openFor(this, *receivable, number, now.date());
}

void DdPiutang::DaftarAngsuran()
{
    focusInstalmentHistory();
}

// Takes the filter as its boxes show it now. The rows are a pointer to the live model, not a copy,
// so the view must be used while the window exists and before the next fill.
ReceivablesView DdPiutang::view() const
{
    ReceivablesView v;
    v.rows = m_model;
    v.columns = printedColumns(config().columns);
    v.periodStart = m_period.start()->box()->text();
    v.periodEnd = m_period.end()->box()->text();
    v.customer = m_pelanggan->currentText();
    v.customerName = m_nama->text();
    v.customerAddress = m_alamat->text();
    v.customerPhone = m_telpon->text();
    v.totals = m_totals;
    return v;
}

void DdPiutang::CetakLAPORAN()
{
    printReceivables(view());
}

// The row number is ignored: Bayar goes by the selection.
void DdPiutang::editRow(int)
{
    Bayar();
}

void DdPiutang::openEntry(bool, const RecordSet *) {}

void DdPiutang::rowDoubleClicked()
{
    Bayar();
}

// The base goes first so that its layout is done before m_keluar's height in the window is read.
// Only the vertical place is taken over; each button keeps its own left edge.
void DdPiutang::resizeEvent(QResizeEvent *event)
{
    ListWindow::resizeEvent(event);
    for (BubbleButton *button : {m_bayar, m_daftarBayar})
        button->move(button->x(), m_keluar->y());
}

#include "moc_DdPiutang.cpp"
