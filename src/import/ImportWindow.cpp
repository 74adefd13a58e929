/*
 * Lets the user pick a spreadsheet file and one of its sheets, previews that sheet under a column
 * set's headings, and has runImport store the preview. browse() clicks the hidden m_next, so
 * openStep() replaces m_reader before ListSpreadsheetSheets() fills m_sheets. Choosing a sheet
 * runs ShowExcelFields(), which fills m_model, m_sheetRows and m_previewFile from one reading.
 * IMPORT() takes the rows from m_model, not from the file, and refuses them when m_previewFile
 * differs from m_excelFilePath.
 */
#include "import/ImportWindow.h"

#include "base/Seams.h"
#include "base/TextValues.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "import/ImportStore.h"
#include "import/SpreadsheetReader.h"
#include "ui/AaaaTheme.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/ListRows.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableView>

namespace {

// The most text a preview holds, as UTF-8: what the reader itself may hold of a sheet.
constexpr qint64 kPreviewBytes = qint64(1) << 30;


const QColor kDarkBlue(0, 0, 192);
const QColor kBlue(0, 0, 255);
// The heading font of a template covers A1:Z1 whatever the number of captions.
constexpr int kTemplateFormatColumns = 26;

QLabel *makeLabel(QWidget *host, const char *name, const QString &text, const QFont &font,
                  const QColor &colour, int left, int top)
{
    auto *label = new QLabel(text, host);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->move(twips(left), twips(top));
    label->adjustSize();
    return label;
}

void makeWhite(QWidget *control)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, Qt::white);
    control->setPalette(palette);
}

} // namespace

// The list's top stays at 2325, so its height leaves room for the controls below: h = 8000 gives
// 4500, ending at 6825, above the marker at 6900 and the buttons at 7000. Only the two sizes can
// be left out; positions are given for any w and h.
ImportLayout importLayout(int w, int h)
{
    ImportLayout layout;
    if (h - 3500 >= 0)
        layout.listHeight = h - 3500;
    if (w - 1100 >= 0)
        layout.listWidth = w - 1100;
    layout.keluarTop = h - 1000;
    layout.keluarLeft = w - 1600;
    layout.markerTop = h - 1100;
    layout.prosesTop = h - 1000;
    return layout;
}

WorkbookSheet importTemplateSheet(const ImportColumnSet &set)
{
    WorkbookSheet sheet;
    sheet.name = QStringLiteral("Sheet1");
    for (const ImportColumn &column : set.columns)
        sheet.headings << column.caption;
    sheet.headingFormatColumns = kTemplateFormatColumns;
    return sheet;
}

ImportWindow::ImportWindow(const QString &windowName, const QString &templateName,
                           QWidget *parent)
    : WorkingWindow(parent), m_templateName(templateName),
      m_programs(knownSpreadsheetPrograms())
{
    // The set is copied into the window. A name without a set leaves m_set default-constructed,
    // and the window is still built.
    if (const ImportColumnSet *set = importColumnSet(windowName))
        m_set = *set;

    // The design's caption, replaced by the set's title as the window loads.
    m_title = makeLabel(this, "TxtJudul", QStringLiteral("IMPORT "),
                        sizedFont(QStringLiteral("Arial Black"), 26.25, true), kDarkBlue,
                        120, 0);

    const QFont steps = sizedFont(QStringLiteral("Verdana"), 8.25);
    makeLabel(this, "Label4", QStringLiteral("PROSES IMPORT DATA EXCEL:"), steps, kBlue,
              8640, 840);
    makeLabel(this, "Label6",
              QStringLiteral("1. Buat dan simpanlah template file Excel untuk di copy paste "
                             "data anda"),
              steps, kBlue, 8640, 1080);
    makeLabel(this, "Label7",
              QStringLiteral("2. Buka file excel anda yang sudah ada data yang akan diimport"),
              steps, kBlue, 8640, 1320);
    makeLabel(this, "Label8", QStringLiteral("3. Pilih Sheet yang berisi data anda"), steps,
              kBlue, 8640, 1560);
    makeLabel(this, "Label9",
              QStringLiteral("4. Pastikan semua data berada pada field atau urutan yang benar"),
              steps, kBlue, 8640, 1800);
    makeLabel(this, "Label10", QStringLiteral("5. Klik Proses untuk memulai Import data."),
              steps, kBlue, 8640, 2040);

    const QFont marker = sizedFont(QStringLiteral("Arial Black"), 21.75, true);
    makeLabel(this, "Label5", QStringLiteral("1"), marker, kBlue, 6360, 915);
    BubbleButton *tombolTemplate = addButton(this, "CmdTemplate",
                                             QStringLiteral("Buat Tempate"),
                                             QRect(6720, 1080, 1575, 375));
    makeLabel(this, "Label1", QStringLiteral("2"), marker, kBlue, 240, 960);

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setFrameShape(QFrame::NoFrame);
    // The frame hosts the path and its button, so their places count from its corner: the field at
    // 120, 120 lies at 840, 1080 in the window, level with CmdTemplate.
    m_frame->setGeometry(twips(720, 960, 5205, 615));
    m_path = new QLineEdit(m_frame);
    m_path->setObjectName(QStringLiteral("txtExcelFile"));
    m_path->setGeometry(twips(120, 120, 2715, 405));
    makeWhite(m_path);
    BubbleButton *cari = addButton(m_frame, "CmdCari",
                                   QStringLiteral("Cari File Excel (*.xls)"),
                                   QRect(2880, 120, 2175, 375));

    makeLabel(this, "Label2", QStringLiteral("3"), marker, kBlue, 240, 1560);
    m_sheets = new QComboBox(this);
    m_sheets->setObjectName(QStringLiteral("cmbSheets"));
    m_sheets->setEditable(false);
    m_sheets->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 13.5));
    m_sheets->setGeometry(twips(720, 1680, 5235, 480));
    makeWhite(m_sheets);

    // Never shown: the browse runs its step.
    m_next = new QPushButton(QStringLiteral("Next >"), this);
    m_next->setObjectName(QStringLiteral("cmdNext"));
    m_next->setGeometry(twips(4200, 1560, 645, 345));
    m_next->hide();

    makeLabel(this, "Label3", QStringLiteral("4"), marker, kBlue, 240, 2280);
    m_model = new ListRowsModel(this);
    m_model->setHeadings({QStringLiteral("NO")});
    m_list = makeListView(this, m_model);
    m_list->setGeometry(twips(720, 2325, 10095, 330));

    m_marker5 = makeLabel(this, "Txt4", QStringLiteral("5"), marker, kBlue, 240, 2880);
    m_proses = addButton(this, "CmdProses", QStringLiteral("------ PROSES --->>"),
                         QRect(720, 3000, 2415, 375));
    m_keluar = addButton(this, "CmdKeluar", QStringLiteral("Keluar"),
                         QRect(6000, 3360, 1095, 375));

    connect(tombolTemplate, &BubbleButton::Click, this, &ImportWindow::TEMPLATE);
    connect(cari, &BubbleButton::Click, this, &ImportWindow::browse);
    connect(m_next, &QPushButton::clicked, this, &ImportWindow::openStep);
    // activated comes only from the user's choice, also when the same sheet is chosen again, so
    // filling or clearing the list in code reads no sheet.
    connect(m_sheets, &QComboBox::activated, this, &ImportWindow::ShowExcelFields);
    connect(m_proses, &BubbleButton::Click, this, &ImportWindow::IMPORT);
    connect(m_keluar, &BubbleButton::Click, this, &ImportWindow::closeToHomeScreen);

    load();
}

// Defined here because the header only declares the type of m_reader, and unique_ptr needs it
// complete to delete it.
ImportWindow::~ImportWindow() = default;

BubbleButton *ImportWindow::addButton(QWidget *host, const char *name, const QString &caption,
                                      const QRect &place)
{
    auto *button = new BubbleButton(host);
    button->setObjectName(QLatin1String(name));
    button->setCaption(caption);
    button->setFont(sizedFont(QStringLiteral("Tahoma"), 9));
    button->setGeometry(twips(place.x(), place.y(), place.width(), place.height()));
    return button;
}

void ImportWindow::setSpreadsheetPrograms(const QList<SpreadsheetProgram> &programs)
{
    m_programs = programs;
}

void ImportWindow::load()
{
    m_title->setText(m_set.title);
    m_title->adjustSize();
    applyBackground();
    fillBackground(m_frame, aaaaTheme().PictureInput());
    // The run writes through the shared connection; a window without one still opens.
    OpenDatabaseConnection();
    Header();
}

// The headings follow the set's order behind the running number, so set column k, from 0, is model
// column k + 1. ShowExcelFields() fills the rows and IMPORT() reads them by that same shift.
void ImportWindow::Header()
{
    QStringList headings{QStringLiteral("NO")};
    for (const ImportColumn &column : m_set.columns)
        headings << column.caption;
    m_model->setHeadings(headings);
    // The running number is there for the run's messages, out of sight unless widened.
    m_list->setColumnWidth(0, 0);
}

void ImportWindow::TEMPLATE()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    WorkbookExport what;
    what.baseName = m_templateName;
    what.subject = m_templateName;
    what.sheet = importTemplateSheet(m_set);
    // The row source returns false on its first call without filling a row, so the template holds
    // headings only.
    exportWorkbook(what, [](QVariantList &) { return false; }, false, QString(), this,
                   m_programs);
    // Override cursors stack, so each set needs one restore; a return added above would leave the
    // whole application with the busy pointer.
    QApplication::restoreOverrideCursor();
}

void ImportWindow::browse()
{
    FileDialogRequest request;
    request.filter = QStringLiteral("Excel file (*.xls *.xlsx)");
    const QString chosen = Seams::messages().openFileName(this, request);
    if (chosen.isEmpty())
        return;
    m_path->setText(chosen);
    // click() runs openStep() before it returns, for a hidden button too but not for a disabled
    // one. m_reader is thus settled when the sheets are listed.
    m_next->click();
    ListSpreadsheetSheets();
}

void ImportWindow::openStep()
{
    // Only this test trims the path; the file is opened by the text as it stands.
    if (TrimBlanks(m_path->text()).isEmpty()) {
        showMessage(QStringLiteral("Please specify Excel source file"),
                    QStringLiteral("Error occured"), MsgIcon::None, this);
        return;
    }
    // Recorded before the file is opened, so that a failed open also bars the old preview from the
    // run: with rows of a.xls shown and b.xls unreadable, the two paths differ and IMPORT()
    // refuses.
    m_excelFilePath = m_path->text();
    // The file held so far is let go first, also when the new one cannot be read.
    m_reader.reset();
    QString error;
    m_reader = openSpreadsheet(m_excelFilePath, error);
    if (!m_reader)
        showMessage(QStringLiteral("File tidak dapat dibaca: ") + error,
                    QStringLiteral("Error occured"), MsgIcon::Warning, this);
}

void ImportWindow::ListSpreadsheetSheets()
{
    m_sheets->clear();
    if (!m_reader)
        return;
    setCursor(Qt::WaitCursor);
    m_sheets->addItems(m_reader->sheetNames());
    // Adding to an empty combo box selects its first entry; -1 takes that back, so that no sheet
    // looks chosen before one of this file is previewed.
    m_sheets->setCurrentIndex(-1);
    unsetCursor();
}

void ImportWindow::ShowExcelFields()
{
    const int columns = int(m_set.columns.size());
    // The sheet shown before goes first: a failed read empties the preview anyway, and
    // holding both at once would double the program's peak on a large workbook.
    m_model->setRows(CompactRows(1 + columns));
    m_sheetRows.clear();
    m_previewFile.clear();
    if (!m_reader || m_sheets->currentIndex() < 0)
        return;
    // Records come back in the order of these names, whatever the sheet's: for wanted A, B and a
    // sheet headed B, A, the row 1, 2 gives the cells 2, 1. A name the sheet lacks gives empty
    // cells.
    QStringList wanted;
    for (const ImportColumn &column : m_set.columns)
        wanted << column.sheetColumn;
    CompactRows rows(1 + columns);
    QList<int> sheetRows;
    int number = 0;
    bool tooBig = false;
    // The first row that holds anything is the heading and is not passed on. With it in row 1, the
    // first record has number 1 and sheetRow 2. An empty row between data rows is passed on and
    // numbered too.
    QString error = readSheetColumns(
        *m_reader, m_sheets->currentText(), wanted,
        [&](qint64 sheetRow, const QStringList &cells) {
            rows.addCell(QString::number(++number));
            sheetRows.append(int(sheetRow));
            // A short record is filled up with empty cells, so each row adds the 1 + columns cells
            // that rows was made for.
            for (int k = 0; k < columns; ++k) {
                const QStringView cell = k < cells.size() ? QStringView(cells.at(k))
                                                          : QStringView();
                rows.addCell(cell);
            }
            // A small file can unpack to more text than the preview could hold.
            tooBig = rows.bytesHeld() > kPreviewBytes;
            // False ends the reading. The limit is tested after the row went in, so exactly 2^30
            // bytes still pass and the first row beyond them is the last one read.
            return !tooBig;
        });
    if (tooBig)
        error = tooBigForImport();
    // A sheet that cannot be read to its end leaves the preview empty, neither a part of
    // it nor the sheet shown before, so that the run stores nothing under this choice.
    if (!error.isEmpty()) {
        showMessage(QStringLiteral("File tidak dapat dibaca: ") + error,
                    QStringLiteral("Error occured"), MsgIcon::Warning, this);
        return;
    }
    // These three belong together: entry i of m_sheetRows names row i of the model, and
    // m_previewFile is the file that m_reader was opened from.
    m_model->setRows(std::move(rows));
    m_sheetRows = std::move(sheetRows);
    m_previewFile = m_excelFilePath;
}

void ImportWindow::IMPORT()
{
    // A browse keeps the rows shown before; they are not to be stored under the name of
    // the file opened since.
    if (m_model->rowCount() > 0 && m_previewFile != m_excelFilePath) {
        showMessage(QStringLiteral("Data yang tampil bukan dari file ini. Pilih sheet dari "
                                   "file ini lebih dahulu."),
                    QStringLiteral("Error occured"), MsgIcon::Warning, this);
        return;
    }
    if (askQuestion(QStringLiteral("Apakah anda yakin akan melakukan proses import data ?  "),
                    QStringLiteral("Konfirmasi"), MsgButtons::YesNo, MsgAnswer::No,
                    MsgIcon::Question, this)
        != MsgAnswer::Yes)
        return;
    // Holding the shared pointer keeps the connection alive through the run, which gets only a
    // reference.
    const std::shared_ptr<Connection> connection = mainConnection();
    ImportResult result;
    // The run shows no busy pointer, not even while it waits for another program's lock.
    {
        const QuietWaits quiet;
        if (connection) {
            const int columns = int(m_set.columns.size());
            const ListRowsModel *model = m_model;
            // runImport asks for each row by its index. Its messages name preview row 0 as 2 when
            // the heading is in row 1 of the sheet; a row without an entry in m_sheetRows is named
            // row + 1.
            result = runImport(
                *connection, m_set, model->rowCount(),
                [model, columns](int row) {
                    QStringList cells;
                    cells.reserve(columns);
                    for (int k = 1; k <= columns; ++k)
                        cells << model->cell(row, k);
                    return cells;
                },
                [this](int row) { return m_sheetRows.value(row, row + 1); });
        } else {
            result.failure = QStringLiteral("database tidak dapat dibuka.");
        }
    }
    // The preview stays after the run. Rows stored by it are skipped when sent again, as their
    // codes are then in the table.
    if (result.done)
        showMessage(importResultText(result), QStringLiteral("Status"), MsgIcon::Information,
                    this);
    else
        showMessage(QStringLiteral("Data tidak diimpor: ") + result.failure,
                    QStringLiteral("Gagal"), MsgIcon::Warning, this);
}

// Width and height are set apart, each keeping the other, so a size that the layout leaves out
// stays as it was. Only m_keluar also follows the right edge.
void ImportWindow::applyLayout(int w, int h)
{
    const ImportLayout layout = importLayout(w, h);
    if (layout.listHeight)
        m_list->resize(m_list->width(), twips(*layout.listHeight));
    if (layout.listWidth)
        m_list->resize(twips(*layout.listWidth), m_list->height());
    m_keluar->move(twips(layout.keluarLeft), twips(layout.keluarTop));
    m_marker5->move(m_marker5->x(), twips(layout.markerTop));
    m_proses->move(m_proses->x(), twips(layout.prosesTop));
}

void ImportWindow::resizeEvent(QResizeEvent *event)
{
    WorkingWindow::resizeEvent(event);
    // A top-level window is measured with its title bar and borders, an embedded one by its own
    // size.
    const QSize outer = isWindow() ? frameGeometry().size() : size();
    applyLayout(outer.width() * kTwipsPerPixel, outer.height() * kTwipsPerPixel);
}

#include "moc_ImportWindow.cpp"
