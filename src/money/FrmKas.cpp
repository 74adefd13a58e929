/*
 * Shows the cash rows of a period, filtered by direction and operator, and keeps the totals, the
 * heading and the one fitting print button in step with them. A change of filter or period calls
 * IsiLV1; the statement comes from listStatement, readRows turns the result into rows and leaves
 * the two sums in m_income and m_expense, and afterFill brings them to the labels. A search goes
 * through searchQuery and leaves the sums alone. The printouts take what view() gathers, and edit
 * and delete work from storedRow, the row as it was read.
 */
#include "money/FrmKas.h"

#include "data/OperatorStore.h"
#include "frames/ListRowReader.h"
#include "frames/Windows.h"
#include "base/Seams.h"
#include "base/TextValues.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"
#include "data/SqlValues.h"
#include "money/CashEntryStore.h"
#include "money/CashStore.h"
#include "money/FrmKasInput.h"
#include "ui/BubbleButton.h"
#include "ui/DateMirror.h"
#include "ui/FilterCombo.h"
#include "ui/Fonts.h"
#include "ui/KeptValues.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QTableView>

namespace {

const QString kAll = QStringLiteral("SEMUA");
const QString kCrLf = QStringLiteral("\r\n");

// The positions in cashBookColumns, in the same order; CShown comes out as 9, the number of
// columns. readRows picks its sums and afterDelete its cells by these, so a column added or moved
// there must be added or moved here too.
enum Cell { CNo, CFaktur, CTanggal, CJenis, CKategori, CPemasukan, CPengeluaran, CKeterangan,
            COperator, CShown };

const ListColumns &cashBookColumns()
{
    // The direction shows in capitals in a fill and as stored in a search; the amounts of
    // a fill add up to its totals.
    static const ListColumns columns = {
        listColumn("NO", 800),
        listColumn("FAKTUR", 2300, Col::Faktur),
        listColumn("TANGGAL", 1300, Col::Tanggal).shows(CellKind::Day),
        listColumn("JENIS", 1800, Col::PemasukanPengeluaran).shows(CellKind::UpperInFill),
        listColumn("KATEGORI", 2000, Col::Kategori),
        listColumn("PEMASUKAN", 1800, Col::Pemasukan)
            .shows(CellKind::Plain)
            .adds(ColumnSum::Cells),
        listColumn("PENGELUARAN", 1800, Col::Pengeluaran)
            .shows(CellKind::Plain)
            .adds(ColumnSum::Cells),
        listColumn("KETERANGAN", 3500, Col::Keterangan),
        listColumn("OPERATOR", 1500, Col::Operator)};
    return columns;
}

ListWindowConfig cashListConfig()
{
    ListWindowConfig c;
    c.table = QLatin1String(Tbl::Kas);
    c.titleName = QStringLiteral("TxtHeader");
    c.titleText = QStringLiteral("CASH FLOW");
    c.titleLeftTwips = 3600;
    c.titlePoints = 15.75;
    c.columns = cashBookColumns();
    c.keyField = QLatin1String(Col::Faktur);
    c.addRight = QLatin1String(Col::kasA);
    c.editRight = QLatin1String(Col::kasB);
    c.deleteRight = QLatin1String(Col::kasC);
    c.deleteQuestionCells = 8;
    c.hasRefresh = false;
    c.buttonsLeftTwips = 240;
    c.listTwips = QPoint(120, 1320);
    c.listHeightMarginTwips = 2500;
    c.refillAfterDelete = true;
    c.searchHintOnFocusOut = true;
    c.searchHintAtActivation = false;
    return c;
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, int left, int top,
                  double points = 8.25, bool bold = false)
{
    auto *label = new QLabel(text, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    label->setFont(sizedFont(QStringLiteral("MS Sans Serif"), points, bold));
    label->setStyleSheet(QStringLiteral("color: rgb(0,0,255); background: transparent;"));
    label->move(twips(left), twips(top));
    label->adjustSize();
    return label;
}

// A total's value: right-aligned and bold in a box of fixed width.
QLabel *makeValue(QWidget *parent, const QString &name, int top)
{
    QLabel *value = makeLabel(parent, name, QString(), 10395, top, 8.25, true);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // makeLabel fitted the label to an empty text; this gives it the fixed box, with its right
    // edge at 10395 + 1995 = 12390.
    value->setGeometry(twips(10395), twips(top), twips(1995), twips(240));
    return value;
}

QComboBox *makeFilter(QWidget *parent, const QString &name, int left)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->setGeometry(twips(left), twips(720), twips(2055), twips(315));
    // The first entry of an empty combo becomes the current one, so a new filter starts at kAll.
    combo->addItem(kAll);
    return combo;
}

// The three print buttons take the same place, so one at most may be visible; showHeading picks
// it. The top of 0 holds until resizeEvent moves them to the row of m_tambah.
BubbleButton *makePrintButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new BubbleButton(parent);
    button->setObjectName(name);
    button->setCaption(caption);
    button->setFont(sizedFont(QStringLiteral("Microsoft Sans Serif"), 8.25));
    button->setGeometry(twips(2760), 0, twips(1815), twips(375));
    return button;
}

// The stored columns whose shown cell is their stored text, untouched.
const KeptValues &keptCash()
{
    // Built once and used on both sides: readRows reads by it and storedRow decodes by it, so the
    // two must keep to the same one.
    static const KeptValues kept(shownAsStored(cashBookColumns(), cashColumns()));
    return kept;
}

} // namespace

FrmKas::FrmKas(QWidget *parent) : ListWindow(cashListConfig(), parent), m_period(this)
{
    setObjectName(QStringLiteral("FrmKas"));
    makeLabel(this, QStringLiteral("LblTunaiKredit"), QStringLiteral("ARAH"), 3600, 480);
    m_arah = makeFilter(this, QStringLiteral("TxtPemasukanPengeluaran"), 3600);
    m_arah->addItems({QStringLiteral("PEMASUKAN"), QStringLiteral("PENGELUARAN")});
    makeLabel(this, QStringLiteral("LblOperator"), QStringLiteral("OPERATOR"), 5760, 480);
    m_operator = makeFilter(this, QStringLiteral("TxtOperator"), 5760);

    makeLabel(this, QStringLiteral("Label6"), QStringLiteral("PEMASUKAN KAS"), 8280, 240);
    m_pemasukan = makeValue(this, QStringLiteral("TxtPemasukan"), 240);
    makeLabel(this, QStringLiteral("Label3"), QStringLiteral("PENGELUARAN KAS"), 8280, 480);
    m_pengeluaran = makeValue(this, QStringLiteral("TxtPengeluaran"), 480);
    makeLabel(this, QStringLiteral("Label10"), QStringLiteral("-"), 12675, 480, 13.5, true);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setStyleSheet(QStringLiteral("background: red;"));
    line->setGeometry(twips(8280), twips(720), twips(12480 - 8280), 1);
    makeLabel(this, QStringLiteral("Label8"), QStringLiteral("SALDO (SELISIH)"), 8280, 840);
    m_saldo = makeValue(this, QStringLiteral("TxtSaldo"), 840);

    m_cetak = makePrintButton(this, QStringLiteral("CmdCetak"), QStringLiteral("Cetak"));
    m_cetakPemasukan = makePrintButton(this, QStringLiteral("CmdCetakPemasukan"),
                                       QStringLiteral("Cetak Pemasukan"));
    m_cetakPengeluaran = makePrintButton(this, QStringLiteral("CmdCetakPengeluaran"),
                                         QStringLiteral("Cetak Pengeluaran"));
    m_cetakPemasukan->hide();
    m_cetakPengeluaran->hide();

    load();
    // Set before onChange is connected, so the starting period does not itself call IsiLV1.
    m_period.setDaysBack(30);
    AturKetersediaanTombol();

    m_period.onChange(this, [this] { IsiLV1(); });
    // Both signals are needed: editTextChanged follows typing, letter by letter, while activated
    // also comes when the entry already shown is picked again and the text does not change.
    for (QComboBox *combo : {m_arah, m_operator}) {
        connect(combo, &QComboBox::editTextChanged, this, &FrmKas::IsiLV1);
        connect(combo, &QComboBox::activated, this, &FrmKas::IsiLV1);
    }
    connect(m_cetak, &BubbleButton::Click, this, [this] {
        if (askQuestion(QStringLiteral("Cetak Laporan ke printer ?         "),
                        QStringLiteral("Konfirmasi"), MsgButtons::YesNo, MsgAnswer::Yes,
                        MsgIcon::Question, this)
            == MsgAnswer::Yes)
            CetakLAPORAN();
    });
    connect(m_cetakPemasukan, &BubbleButton::Click, this,
            [this] { printCashBook(CashBookPrintout::Income, view()); });
    connect(m_cetakPengeluaran, &BubbleButton::Click, this,
            [this] { printCashBook(CashBookPrintout::Expense, view()); });
    m_period.startMirroring();
}

// The child widgets are destroyed by the base class, after the members of FrmKas are gone. A
// change reported then would call IsiLV1 on an object half taken apart, so the connections are cut
// while it is still whole.
FrmKas::~FrmKas()
{
    // The combos and pickers report their last changes while the window goes.
    for (QComboBox *combo : {m_arah, m_operator})
        disconnect(combo, nullptr, this, nullptr);
    m_period.disconnect(this);
}

void FrmKas::Activate()
{
    ListWindow::Activate();
    // The connection has said it is gone; the rows and the filters shown stay.
    if (!rightsRead())
        return;
    // Reloaded at each activation that gets this far, so rows and operators changed elsewhere show
    // up when the user returns to the window.
    IsiLV1();
    TampilkanUserName();
}

void FrmKas::TampilkanUserName()
{
    const auto connection = mainConnection();
    const std::optional<QStringList> operators =
        connection ? operatorNames(*connection) : std::nullopt;
    // A list that cannot be read leaves the filter as it is.
    if (!operators && connection && !connection->isOpen())
        return;
    // With no connection, or a read that failed on one still open, value_or gives an empty list
    // and the filter offers kAll alone.
    refillFilterCombo(m_operator, QStringList{kAll} + operators.value_or(QStringList()), kAll);
}

// Takes the filters as they stand at the call, kAll or a half-typed text included; what such a
// text selects is settled in cashListStatement. readPeriodTotals uses the same statement, so its
// totals follow the same filters as a fill.
QString FrmKas::listStatement(QVariantList &parameters) const
{
    const auto connection = mainConnection();
    const Statement list = cashListStatement(
        dialectOf(connection.get()),
        {m_period.start()->date(), m_period.end()->date(), m_arah->currentText(),
         m_operator->currentText()});
    parameters = list.parameters;
    return list.sql;
}

Statement FrmKas::searchQuery(const QString &typed) const
{
    const auto connection = mainConnection();
    return cashSearchStatement(dialectOf(connection.get()), typed);
}

CompactRows FrmKas::readRows(RecordSet &result, bool search)
{
    RowRules rules;
    rules.search = search;
    rules.kept = &keptCash();
    ReadRows read = readListRows(result, config().columns, rules);
    // A search must not touch the two sums: the labels still show the last fill, which these
    // belong to. After a read that broke off they may cover just part of the rows, so
    // readPeriodTotals looks for an error before showing them.
    if (!search) {
        m_income = read.sums.at(CPemasukan);
        m_expense = read.sums.at(CPengeluaran);
    }
    return std::move(read.rows);
}

void FrmKas::afterFill(bool search)
{
    // A search result leaves the totals, heading and print button of the last fill, once
    // one could be read.
    if (search) {
        // Tried again after each search until one read succeeds; after that m_periodRead stays
        // set.
        if (!m_periodRead)
            readPeriodTotals();
        return;
    }
    m_periodRead = true;
    showTotals(m_model->rowCount());
    showHeading();
}

void FrmKas::readPeriodTotals()
{
    // Opened while the database could not be reached, no fill has shown the totals yet:
    // they are read now, by the filters as they stand, and the search rows stay.
    QVariantList parameters;
    const QString sql = listStatement(parameters);
    RecordSet result;
    result.readStoredValues();
    if (!result.open(sql, parameters))
        return;
    const CompactRows rows = readRows(result, false);
    // An error here means the sums may be partial. m_periodRead stays false, so the next search
    // tries again.
    if (result.lastError().isValid())
        return;
    m_periodRead = true;
    showTotals(rows.rowCount());
    showHeading();
}

void FrmKas::showTotals(int rowCount)
{
    // No rows means no totals at all, not two zeros: the labels and, through view(), the printouts
    // get an empty optional. Two rows that add up to 0 still give totals.
    m_shownTotals.reset();
    if (rowCount > 0)
        m_shownTotals = CashTotals{m_income, m_expense};
    const CashTotalTexts texts = cashTotalTexts(m_shownTotals);
    m_pemasukan->setText(texts.income);
    m_pengeluaran->setText(texts.expense);
    m_saldo->setText(texts.balance);
}

// Chosen by the direction text, which may be half typed. For Other the heading goes blank and the
// print button of the last known direction stays, as shown is null and the loop is not reached.
void FrmKas::showHeading()
{
    QString heading;
    BubbleButton *shown = nullptr;
    switch (cashDirectionOf(m_arah->currentText())) {
    case CashDirection::All:
        heading = QStringLiteral("CASH FLOW");
        shown = m_cetak;
        break;
    case CashDirection::Income:
        heading = QStringLiteral("KAS MASUK");
        shown = m_cetakPemasukan;
        break;
    case CashDirection::Expense:
        heading = QStringLiteral("KAS KELUAR");
        shown = m_cetakPengeluaran;
        break;
    case CashDirection::Other: break;
    }
    m_title->setText(heading);
    m_title->adjustSize();
    if (!shown)
        return;
    for (BubbleButton *button : {m_cetak, m_cetakPemasukan, m_cetakPengeluaran})
        button->setVisible(button == shown);
}

// Gives edit and delete the values as read rather than the cells, whose text may differ, such as a
// direction shown in capitals. The row must be one of the model's.
StoredCashRow FrmKas::storedRow(int row) const
{
    StoredCashRow stored;
    stored.values = keptCash().decode(*m_model, row, CShown);
    return stored;
}

// The rows are the list's own model, not a copy, while the texts are as displayed now; use a view
// at once, before a refill changes the rows under it.
CashBookView FrmKas::view() const
{
    CashBookView v;
    v.rows = m_model;
    v.heading = m_title->text();
    v.periodStart = m_period.start()->box()->text();
    v.periodEnd = m_period.end()->box()->text();
    v.operatorFilter = m_operator->currentText();
    v.totals = m_shownTotals;
    return v;
}

void FrmKas::CetakLAPORAN()
{
    printCashBook(CashBookPrintout::Full, view());
}

void FrmKas::editRow(int row)
{
    Windows::instance<FrmKasInput>()->openForEdit(this, storedRow(row));
}

void FrmKas::openEntry(bool forAdd, const RecordSet *)
{
    if (forAdd)
        Windows::instance<FrmKasInput>()->openForAdd(this);
}

// Ignores the code, since rows may share a number; the stored row picks the one meant. True means
// a row went from the table; a failure and a row no longer found each tell the user and give
// false.
bool FrmKas::deleteListRow(int row, const QString &)
{
    const auto connection = mainConnection();
    const WriteResult deleted = connection ? deleteCashRow(*connection, storedRow(row))
                                           : WriteResult::notConnected();
    if (!deleted.ok) {
        showMessage(QStringLiteral("Data gagal dihapus: ") + deleted.errorText,
                    QStringLiteral("Gagal"), MsgIcon::Warning, this);
        return false;
    }
    if (deleted.rowsAffected == 0) {
        // Another workstation changed or removed the row since the list was read.
        showMessage(cashRowChangedText(), QStringLiteral("Hapus"), MsgIcon::Warning, this);
        return false;
    }
    return true;
}

void FrmKas::HAPUSDELETETERPILIH()
{
    const int row = selectedRow();
    if (row < 0 || !deleteListRow(row, {}))
        return;
    showMessage(QStringLiteral("Kas berhasil dihapus "), QString(), MsgIcon::Information, this);
    IsiLV1();
}

void FrmKas::afterDelete(const QStringList &cells)
{
    // Four cells from index 1: number, date, direction and category, joined by blanks.
    showMessage(cells.mid(CFaktur, 4).join(QLatin1Char(' ')) + kCrLf + kCrLf
                    + QStringLiteral("Telah berhasil dihapus"),
                QString(), MsgIcon::Information, this);
}

void FrmKas::resizeEvent(QResizeEvent *event)
{
    // The base goes first so that m_tambah has its new place; the print buttons then take its top
    // and keep their own left edge.
    ListWindow::resizeEvent(event);
    for (BubbleButton *button : {m_cetak, m_cetakPemasukan, m_cetakPengeluaran})
        button->move(button->x(), m_tambah->y());
}

#include "moc_FrmKas.cpp"
