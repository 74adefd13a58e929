/*
 * The item list window: a ListWindow set up with its columns, search fields and rights, plus two
 * filter combos and an export button. The combo texts feed listStatement, which decides the rows,
 * and IsiLV1 fills the list again after a choice, typing in the Isi box, an activation or the
 * first timer. The flag m_typedTextDone separates a real choice from the combo's own matching of
 * typed text. deleteRefusal, listStatement and openEntry supply what is particular to items.
 */
#include "master/AaBarang.h"

#include "frames/Shell.h"
#include "frames/Windows.h"
#include "base/Seams.h"
#include "base/TextValues.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "master/AaBarangInput.h"
#include "master/ItemExport.h"
#include "master/ItemListPrintout.h"
#include "master/ItemStore.h"
#include "ui/BubbleButton.h"
#include "ui/FilterCombo.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

namespace {

ListWindowConfig itemListConfig()
{
    ListWindowConfig c;
    c.table = QLatin1String(Tbl::MASTERBARANG);
    c.titleName = QStringLiteral("TxtJudul");
    c.titleText = QStringLiteral("VIDAVA");
    // Heading of the three columns that continue the group begun by "POSISI VIDAVA >".
    const char *more = "   >";
    // NO is the one column without a database column behind it.
    c.columns = {listColumn("NO", 800),
                 listColumn("KODE", 2000, Col::Kode),
                 listColumn("Nama", 2000, Col::Nama),
                 listColumn("ISI", 2000, Col::Isi),
                 listColumn("HARGA POKOK", 2000, Col::HargaPokok).shows(CellKind::Plain),
                 listColumn("HARGA JUAL", 2000, Col::HargaJual).shows(CellKind::Plain),
                 listColumn("STATUS", 1500, Col::Status),
                 listColumn("POSISI VIDAVA >", 2000, Col::PelangganKode),
                 listColumn(more, 2000, Col::PelangganNama),
                 listColumn(more, 2000, Col::PelangganAlamat),
                 listColumn(more, 2000, Col::PelangganTelpon)};
    c.searchFields = {QLatin1String(Col::Kode),          QLatin1String(Col::Nama),
                      QLatin1String(Col::Status),        QLatin1String(Col::PelangganKode),
                      QLatin1String(Col::PelangganNama), QLatin1String(Col::PelangganAlamat),
                      QLatin1String(Col::PelangganTelpon), QLatin1String(Col::Status)};
    c.addRight = QLatin1String(Col::BarangA);
    c.editRight = QLatin1String(Col::BarangB);
    c.deleteRight = QLatin1String(Col::BarangC);
    c.deleteQuestionCells = 8;
    return c;
}

QComboBox *makeFilter(QWidget *parent, const QString &name, int left)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    // Once the combo is editable, Enter would otherwise add the typed text to the list of choices.
    combo->setInsertPolicy(QComboBox::NoInsert);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    combo->setFont(font);
    combo->setStyleSheet(QStringLiteral("QComboBox { background: rgb(142,176,218); }"));
    combo->setGeometry(twips(left), twips(240), twips(2295), twips(360));
    combo->addItem(QStringLiteral("SEMUA"));
    return combo;
}

QLabel *makeCaption(QWidget *parent, const QString &text, int left)
{
    auto *label = new QLabel(text, parent);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: rgb(0,0,255); background: transparent;"));
    label->setGeometry(twips(left), 0, twips(1695), twips(255));
    return label;
}

} // namespace

AaBarang::AaBarang(QWidget *parent) : ListWindow(itemListConfig(), parent)
{
    makeCaption(this, QStringLiteral("Isi Vidava"), 3000);
    makeCaption(this, QStringLiteral("Status"), 5400);
    m_isi = makeFilter(this, QStringLiteral("TxtIsi"), 3000);
    m_status = makeFilter(this, QStringLiteral("TxtStatus"), 5400);
    m_status->addItems({QStringLiteral("Ready"), QStringLiteral("Out")});
    m_refresh->setGeometry(twips(7920), twips(240), twips(975), twips(375));
    m_eksport = new BubbleButton(this);
    m_eksport->setObjectName(QStringLiteral("CmdEksportFilter"));
    m_eksport->setCaption(QStringLiteral("Eksport ke Excel"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    m_eksport->setFont(arial);
    m_eksport->setGeometry(twips(9000), twips(360), twips(1455), twips(255));

    refillOnChoice(m_isi);
    refillOnChoice(m_status);
    // Isi filters with each change of its text. A text typed into Status takes effect only at the
    // next refill.
    connect(m_isi, &QComboBox::editTextChanged, this, &AaBarang::IsiLV1);
    m_list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The Status text is read at the click, not when the button is connected.
    connect(m_eksport, &BubbleButton::Click, this,
            [this] { exportItems(m_status->currentText(), this); });

    // listStatement reads both combos, so they must exist before the list is loaded.
    load();
    TampilkanStatus();
    TampilkanIsi();
    // Having a parent does not delete the timer twice: as a member it is destroyed before QWidget
    // deletes its children, and it leaves the child list then.
    m_firstFill.setParent(this); // found by its name, as the window's other controls
    m_firstFill.setObjectName(QStringLiteral("TimerIsiLV1Load"));
    m_firstFill.setSingleShot(true);
    m_firstFill.setInterval(200);
    // Runs once, from the event loop, no sooner than 200 ms after the start, and reads the list
    // and the Status choices again.
    connect(&m_firstFill, &QTimer::timeout, this, [this] {
        IsiLV1();
        TampilkanStatus();
    });
    m_firstFill.start();
}

AaBarang::~AaBarang()
{
    // Leaving a combo while the window goes would still report a choice.
    for (QComboBox *combo : {m_isi, m_status}) {
        // The combos are child widgets and outlive this destructor's body, so a late signal would
        // reach a window whose own part is already gone.
        disconnect(combo, nullptr, this, nullptr);
        // The line edit is a sender of its own; disconnecting the combo does not cover its two
        // editingFinished handlers.
        disconnect(combo->lineEdit(), nullptr, this, nullptr);
    }
}

// A choice from the list refills. The combo's own matching of a typed text, when
// the box is left or Enter is pressed, is no choice, and no completer fills in an
// entry while the operator types.
void AaBarang::refillOnChoice(QComboBox *combo)
{
    auto *edit = new QLineEdit(combo);
    // Qt calls handlers in the order they were connected: flag up, the combo's matching, flag
    // down. If "Out" is typed into Status and Enter pressed, the combo finds that entry and emits
    // activated while the flag is up, so no refill follows.
    connect(edit, &QLineEdit::editingFinished, this, [this] { m_typedTextDone = true; });
    // Setting a line edit is also what makes the combo editable.
    combo->setLineEdit(edit); // the combo's handler of editingFinished runs after ours
    connect(edit, &QLineEdit::editingFinished, this, [this] { m_typedTextDone = false; });
    // Has to follow setLineEdit, which installs a default completer.
    combo->setCompleter(nullptr);
    connect(combo, &QComboBox::activated, this, [this] {
        if (!m_typedTextDone)
            IsiLV1();
    });
}

void AaBarang::Activate()
{
    ListWindow::Activate();
    // The list is read again at each activation, so changes made meanwhile in other windows show
    // up.
    IsiLV1();
}

void AaBarang::fillFilter(QComboBox *combo, const QString &column)
{
    // SEMUA always comes first, and without a connection it is the only choice.
    QStringList values{QStringLiteral("SEMUA")};
    if (const auto connection = mainConnection())
        values << itemColumnValues(*connection, column);
    refillFilterCombo(combo, values, QStringLiteral("SEMUA"));
}

void AaBarang::TampilkanStatus()
{
    fillFilter(m_status, QLatin1String(Col::Status));
}

void AaBarang::TampilkanIsi()
{
    fillFilter(m_isi, QLatin1String(Col::Isi));
}

void AaBarang::TampilkanBarcode()
{
    // Without a selected row a null variant is passed, which the opener registered under this name
    // turns into "no code"; otherwise it receives the code as text.
    openRegisteredWindow(QStringLiteral("FrmKatalogBarcode"),
                         selectedRow() < 0 ? QVariant() : QVariant(selectedCode()));
}

void AaBarang::CetakDaftarBuku()
{
    if (askQuestion(QStringLiteral("Cetak daftar buku yang tampil ?"),
                    QStringLiteral("Konfirmasi"), MsgButtons::YesNo, MsgAnswer::Yes,
                    MsgIcon::Question, this)
        != MsgAnswer::Yes)
        return;
    // Takes the rows the list holds now, so the printout follows the current filters without a new
    // query here.
    printItemWindowBookList(*rows());
}

QString AaBarang::listStatement(QVariantList &parameters) const
{
    // The texts are passed, not the chosen entries, so a half-typed Isi value filters as well. The
    // values to bind are returned through parameters.
    return itemListStatement(m_isi->currentText(), m_status->currentText(), parameters);
}

// An empty result means no objection to deleting; any other text is the reason for refusing.
// Without a connection the item counts as not in use, so no objection is raised here.
QString AaBarang::deleteRefusal(const QString &code) const
{
    const auto connection = mainConnection();
    const Lookup<ItemInUse> use =
        connection ? itemInUse(*connection, code) : Lookup<ItemInUse>::of(ItemInUse::Nothing);
    // An item whose rentals could not be read may be out: it is not deleted.
    if (use.failed())
        return QStringLiteral("Data tidak dihapus: ") + use.failure;
    // Reached only when the lookup did not fail, so there is a result to read.
    switch (*use.found) {
    case ItemInUse::Out:
        return QStringLiteral("Barang ini sedang disewa (status Out), tidak bisa dihapus.");
    case ItemInUse::Rented:
        return QStringLiteral("Barang ini masih tercatat dalam data sewa yang belum kembali, "
                              "tidak bisa dihapus.");
    case ItemInUse::Nothing: break;
    }
    return {};
}

// Whether the boxes are filled depends on the record alone, not on forAdd; without a record the
// dialog's boxes are not touched here.
void AaBarang::openEntry(bool forAdd, const RecordSet *record)
{
    auto *dialog = Windows::instance<AaBarangInput>();
    if (record) {
        // Copies one column into its box through the given setter; a NULL leaves the box as it is
        // instead of emptying it.
        const auto take = [record](const QString &column, auto setter) {
            const QVariant value = record->value(column);
            if (!value.isNull())
                setter(value.toString());
        };
        take(QLatin1String(Col::Kode),
             [dialog](const QString &t) { dialog->TxtKode()->setText(t); });
        take(QLatin1String(Col::Nama),
             [dialog](const QString &t) { dialog->TxtNama()->setText(t); });
        // Isi and Status are editable combos: setEditText shows the stored value even when it is
        // not among the choices.
        take(QLatin1String(Col::Isi),
             [dialog](const QString &t) { dialog->TxtIsi()->setEditText(t); });
        take(QLatin1String(Col::HargaPokok),
             [dialog](const QString &t) { dialog->TxtHargaPokok()->setText(t); });
        take(QLatin1String(Col::HargaJual),
             [dialog](const QString &t) { dialog->TxtHargaJual()->setText(t); });
        take(QLatin1String(Col::Status),
             [dialog](const QString &t) { dialog->TxtStatus()->setEditText(t); });
    }
    // Comes last, so that the dialog opens with the record's values already in its boxes.
    dialog->openFor(this, forAdd);
}

#include "moc_AaBarang.cpp"
