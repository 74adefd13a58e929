/*
 * Lists the items, narrowed by a category and a supplier combo, and prints them as a list or as a
 * price catalogue. The configuration describes the combos and columns to the base class; the
 * constructor looks the combos up by name and fills them from their own tables. When the base asks
 * for the list's query, listStatement turns the current combo texts into optional filters. Both
 * print methods work on the rows already listed.
 */
#include "reports/EeLaporanBarang.h"

#include "base/TextValues.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"
#include "reports/CirculationStore.h"
#include "reports/ItemReportPrintouts.h"
#include "ui/BubbleButton.h"
#include "ui/FilterCombo.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

namespace {

// Used both to configure the combos and to look them up in the constructor, so the two cannot
// drift apart.
const QString kCategory = QStringLiteral("TxtKategori");
const QString kSupplier = QStringLiteral("TxtSuplier");

// Describes title, hidden period, combos, columns and buttons to the base class.
ReportWindowConfig itemReportConfig()
{
    ReportWindowConfig c;
    c.titleName = QStringLiteral("TxtHeader");
    c.titleText = QStringLiteral("LAPORAN BARANG");
    c.titleTwips = QPoint(120, 0);
    c.titlePoints = 15.75;
    // The period is kept but hidden: nothing here depends on it.
    c.frame = ReportWindowConfig::Frame::Hidden;
    c.frameTwips = QRect(120, 480, 4575, 1335);
    c.pickers = referencePeriod(0);
    c.mirrorIntervalMs = 100;
    ReportCombo category;
    category.name = kCategory;
    category.label = QStringLiteral("KATEGORI");
    category.labelName = QStringLiteral("LblKategori");
    category.labelTwips = QPoint(120, 1200);
    category.twips = QRect(120, 1440, 2055, 360);
    // Starts as a copy, then overwrites the five fields set above. A further field set on category
    // before this line would pass to the supplier combo too.
    ReportCombo supplier = category;
    supplier.name = kSupplier;
    supplier.label = QStringLiteral("SUPLIER");
    supplier.labelName = QStringLiteral("LblSuplier");
    supplier.labelTwips = QPoint(2280, 1200);
    supplier.twips = QRect(2280, 1440, 2055, 360);
    c.combos = {category, supplier};
    // Takes the field before the width, unlike listColumn, so that the common width of 1500 can be
    // left out.
    const auto column = [](const char *heading, const char *field, int width = 1500) {
        return listColumn(heading, width, field);
    };
    // Placed as the item list prints them; the price catalogue has columns of its own.
    c.columns = {listColumn("No", 600).printedAt("No.", 5),
                 column("Kode", Col::Kode).printedAt(15),
                 column("Nama", Col::Nama, 2500).printedAt(40),
                 column("Kategori", Col::Kategori).printedAt(80),
                 column("SuplierKode", "SuplierKode").printedAt("Kode Suplier", 100),
                 column("SuplierNama", "SuplierNama").printedAt("Nama Suplier", 120),
                 // The purchase price shown is this one, not HargaPokok.
                 column("HargaBeli", "hargabeli2").printedAt(150),
                 column("HargaJual 1", Col::HargaJual).printedAt(165),
                 column("Qty1", "qty1"),
                 column("HargaJual 2", "hargajual2"),
                 column("Qty2", "qty2"),
                 column("HargaJual 3", "hargajual3"),
                 column("Qty3", "qty3"),
                 column("HargaJual 4", "hargajual4"),
                 column("Qty4", "qty4"),
                 column("Jumlah", "Jumlah"),
                 column("Satuan", "satuanjual")};
    c.listTwips = QPoint(120, 1920);
    c.listHeightMarginTwips = 3100;
    c.printCaption = QStringLiteral("Cetak Data barang");
    c.printTwips = QRect(120, 2760, 2055, 375);
    c.exitTwips = QRect(6960, 2760, 1095, 375);
    return c;
}

// The filter's value: the text less its blanks, or none when it means every value; an
// emptied box filters for the empty text.
std::optional<QString> filterValue(const QComboBox *combo)
{
    const QString text = combo->currentText();
    // No value means no condition in the statement. Otherwise " Novel " filters for "Novel", and
    // an emptied box gives a value that is present but empty, which still adds a condition.
    if (ReportWindow::meansAll(text))
        return std::nullopt;
    return TrimBlanks(text);
}

} // namespace

EeLaporanBarang::EeLaporanBarang(QWidget *parent) : ReportWindow(itemReportConfig(), parent)
{
    setObjectName(QStringLiteral("EeLaporanBarang"));
    // Kept before anything asks for the list, because listStatement reads both combos through
    // these pointers.
    m_category = combo(kCategory);
    m_supplier = combo(kSupplier);
    m_catalogue = new BubbleButton(this);
    m_catalogue->setObjectName(QStringLiteral("CmdCetakKatalog"));
    m_catalogue->setCaption(QStringLiteral("Cetak Katalog Harga"));
    m_catalogue->setFont(sizedFont(QStringLiteral("Tahoma"), 9));
    // Starts level with the print button, which ends at 2175, leaving a gap of 225 twips.
    m_catalogue->setGeometry(twips(2400, 2760, 2055, 375));
    connect(m_catalogue, &BubbleButton::Click, this, &EeLaporanBarang::CetakKATALOGHARGA);
    load();
    // The combos are filled before the user has chosen anything; activation fills the list.
    const QSignalBlocker categoryQuiet(m_category);
    // Both blockers last until the constructor ends, so they cover the two calls below.
    const QSignalBlocker supplierQuiet(m_supplier);
    TampilkanSuplier();
    TampilkanKATEGORI();
}

// Offers "SEMUA" first, then the column's values in the order the rows arrive. Nulls are skipped,
// but repeats are not removed here: Novel, null, Novel passes on SEMUA, Novel, Novel.
void EeLaporanBarang::fillCombo(QComboBox *combo, const Statement &statement,
                                const char *column)
{
    QStringList entries{QStringLiteral("SEMUA")};
    const auto result = std::make_unique<RecordSet>();
    // A table or a column that is not there leaves "SEMUA" alone.
    if (result->open(statement.sql, statement.parameters)) {
        // A missing column gives -1, and the loop condition then fails before a row is read.
        const int at = result->columns().indexOf(QLatin1String(column));
        while (at >= 0 && result->next()) {
            const QVariant value = result->value(at);
            if (!value.isNull())
                entries << value.toString();
        }
        result->close();
    }
    refillFilterCombo(combo, entries, QStringLiteral("SEMUA"));
}

// The connection is needed only to choose the SQL dialect; the local keeps it while the statement
// is built.
void EeLaporanBarang::TampilkanKATEGORI()
{
    const auto connection = mainConnection();
    fillCombo(m_category, itemCategoriesStatement(dialectOf(connection.get())), Col::Kategori);
}

// Offers the suppliers' codes, not their names, since the statement compares the choice with
// SuplierKode.
void EeLaporanBarang::TampilkanSuplier()
{
    const auto connection = mainConnection();
    fillCombo(m_supplier, suppliersStatement(dialectOf(connection.get())), Col::Kode);
}

// Reads the combos afresh at each call. The order must follow ItemReportFilter, category then
// supplier: both have the same type, so a swap would still compile.
Statement EeLaporanBarang::listStatement(const SqlDialect &dialect) const
{
    return itemReportStatement(dialect, {filterValue(m_category), filterValue(m_supplier)});
}

// Replaces the configured title; the new text is longer, so the label is resized to fit it.
void EeLaporanBarang::afterFill()
{
    m_title->setText(QStringLiteral("LAPORAN DATA BARANG"));
    m_title->adjustSize();
}

// Moves the catalogue button vertically only, to 1000 twips above the bottom edge; at 375 high it
// leaves 625 below it.
void EeLaporanBarang::resizeEvent(QResizeEvent *event)
{
    ReportWindow::resizeEvent(event);
    m_catalogue->move(m_catalogue->x(), twips(height() * kTwipsPerPixel - 1000));
}

// The heading is the title's current text in capitals, so it follows what afterFill has set.
void EeLaporanBarang::CetakLAPORAN()
{
    printItemList(*rows(), printedColumns(config().columns), m_title->text().toUpper());
}

// The combos narrow the catalogue as well, since it gets the listed rows; the title and the column
// placings are not passed on.
void EeLaporanBarang::CetakKATALOGHARGA()
{
    printPriceCatalogue(*rows());
}

#include "moc_EeLaporanBarang.cpp"
