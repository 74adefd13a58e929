#include "BenchSupport.h"
#include "BiffWorkbook.h"
#include "frames/ProgramState.h"
#include "data/Database.h"
#include "data/DriverTypes.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "import/ImportColumnSet.h"
#include "import/ImportStore.h"
#include "import/ImportWindow.h"
#include "import/SpreadsheetReader.h"
#include "ui/BubbleButton.h"
#include "ui/ListRows.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <expat.h>
#include <minizip/unzip.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <memory>

// The large workbooks of the tests' fixtures: one start tag of 52,000 attributes, read whole
// against the bare parse of its parts; 8,388,607 shared texts, read whole against the bare
// parse, and the peak memory of the program while it reads them; 100,000 notes of 700
// characters in both forms, the window's preview beside the bare read of its sheet by the
// same reader, and the memory the preview takes. A sheet of 100,000 books of 16 columns: the preview from the choice of its sheet, and the
// run from Yes to its message, each beside bare prepared inserts of the same rows in one
// transaction (with BENCH_KIND=server, on the same server); the memory both add; the preview beside the bare read of the sheet by the
// same reader. The sheet list from the browse, of that .xlsx and of a 65,535-row .xls read
// from its records; the read of an .xls whose table holds a million one-character texts, and
// the memory it adds beside the size of the file. Wide sheets, each with one text a row in
// its last column, an .xls of 8,000 rows at column 65,535 and an .xlsx of 100,000 rows at
// XFD: the open and preview as the window does them, beside the same sheet with its texts
// in column IU.

namespace {

constexpr int kRows = 100000;
// The most rows an .xls sheet holds, its heading among them.
constexpr int kXlsRows = 65535;
constexpr int kRuns = 3;
constexpr double kRunTarget = 2.0;
constexpr double kPreviewTarget = 3.0;
constexpr double kPreviewReadTarget = 2.0;
constexpr double kSheetListTargetMs = 300.0;
constexpr double kMemoryTargetMb = 150.0;
constexpr double kAttributesTargetMs = 100.0;
constexpr double kLargeReadTarget = 2.0;
constexpr double kManyStringsMemoryTargetMb = 200.0;
constexpr double kLongNotesMemoryTargetMb = 300.0;
constexpr double kWideTarget = 2.0;
constexpr int kWideXlsRows = 8000;
// The last column an .xls cell record can name, and IU, counted from 0 for A.
constexpr int kXlsLastColumn = 65535;
constexpr int kColumnIU = 254;
// XFD, the last column of an .xlsx, counted from 0.
constexpr int kXlsxLastColumn = 16383;

QString largeFixture(const char *name)
{
    return QStringLiteral(TIRVALO_IMPORT_FIXTURES "/") + QLatin1String(name);
}

// The bare parse: every XML part of the workbook inflated and handed to libexpat, with its
// namespaces and no handlers, in the pieces the reader uses. The number of parts parsed.
int bareParse(const QString &path)
{
    unzFile zip = unzOpen64(QFile::encodeName(path).constData());
    if (!zip)
        return -1;
    int parts = 0;
    std::vector<char> piece(64 * 1024);
    for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip)) {
        char name[512];
        if (unzGetCurrentFileInfo64(zip, nullptr, name, sizeof name, nullptr, 0, nullptr, 0)
                != UNZ_OK
            || !QByteArrayView(name).endsWith(".xml") || unzOpenCurrentFile(zip) != UNZ_OK)
            continue;
        XML_Parser parser = XML_ParserCreateNS(nullptr, '\x01');
        bool ok = true;
        for (;;) {
            const int n = unzReadCurrentFile(zip, piece.data(), unsigned(piece.size()));
            if (n < 0 || XML_Parse(parser, piece.data(), n, n == 0) != XML_STATUS_OK) {
                ok = false;
                break;
            }
            if (n == 0)
                break;
        }
        XML_ParserFree(parser);
        unzCloseCurrentFile(zip);
        if (!ok)
            return -1;
        ++parts;
    }
    unzClose(zip);
    return parts;
}

// A workbook opened and its one sheet read whole; the rows read, -1 when it failed.
int readWhole(const QString &path, const QString &sheet, QString &error)
{
    const std::unique_ptr<SpreadsheetReader> reader = openSpreadsheet(path, error);
    if (!reader)
        return -1;
    int rows = 0;
    error = reader->readSheet(sheet, [&](const SheetRow &) {
        ++rows;
        return true;
    });
    return error.isEmpty() ? rows : -1;
}
constexpr quint32 kOneCharacterTexts = 1000000;
// The hostile table of texts may cost no more than so many times the bytes of its file.
constexpr double kTextsMemoryTarget = 3.0;

// Answers every question Yes and gives the workbook to the file dialog.
class BrowsingMessages : public AnsweringMessages
{
public:
    BrowsingMessages(QString *last, const QString *path) : AnsweringMessages(last), m_path(path)
    {
    }
    QString openFileName(QWidget *, const FileDialogRequest &) override { return *m_path; }

private:
    const QString *m_path;
};

QStringList bookRow(int i)
{
    return {QStringLiteral("B%1").arg(i, 6, 10, QLatin1Char('0')),
            QStringLiteral("Judul buku nomor %1").arg(i),
            QStringLiteral("Pengarang %1").arg(i % 997),
            QStringLiteral("Penerbit %1").arg(i % 101),
            QStringLiteral("%1").arg(1980 + i % 45),
            QStringLiteral("Kota %1").arg(i % 37),
            QString::number(100 + i % 400),
            QString::number(18 + i % 10),
            QStringLiteral("%1.%2").arg(i % 1000).arg(i % 10),
            QStringLiteral("978%1").arg(i, 10, 10, QLatin1Char('0')),
            QString::number(1 + i % 9),
            QStringLiteral("Hibah"),
            QStringLiteral("1/%1/2026").arg(1 + i % 28),
            QStringLiteral("INV-%1").arg(i),
            QStringLiteral("R%1").arg(i % 50),
            QStringLiteral("baik")};
}

// The sheet "Buku" of a new workbook, its first row the set's headings.
lxw_worksheet *addHeadedSheet(lxw_workbook *book, const ImportColumnSet &set)
{
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Buku");
    for (int c = 0; c < set.columns.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), set.columns.at(c).caption.toUtf8(),
                               nullptr);
    return sheet;
}

// Written as a spreadsheet program saves a filled template: texts in the shared table (our
// own exports write them inline, which reads slower). In a process of its own, so that the
// memory of writing stays out of the figures.
bool writeSheet(const QString &path, const ImportColumnSet &set)
{
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        return false;
    lxw_worksheet *sheet = addHeadedSheet(book, set);
    for (int i = 0; i < kRows; ++i) {
        const QStringList cells = bookRow(i);
        for (int c = 0; c < cells.size(); ++c)
            worksheet_write_string(sheet, lxw_row_t(i + 1), lxw_col_t(c),
                                   cells.at(c).toUtf8().constData(), nullptr);
    }
    const lxw_error error = workbook_close(book);
    if (error != LXW_NO_ERROR)
        std::printf("cannot write the workbook: %s\n", lxw_strerror(error));
    return error == LXW_NO_ERROR;
}

// The same books in an .xls, as many as its sheet holds.
bool writeXlsSheet(const QString &path, const ImportColumnSet &set)
{
    QStringList headings;
    for (const ImportColumn &column : set.columns)
        headings << column.caption;
    const QByteArray file = BiffWorkbook::compoundFile(BiffWorkbook::stream(
        QStringLiteral("Buku"), kXlsRows, int(headings.size()), [&](int r) {
            return r == 0 ? headings : bookRow(r - 1);
        }));
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(file) == file.size();
}

// The books' headings in row 1, then rows rows each with one text in column, in the .xls's
// table of texts; built record by record, as the BIFF writer's rows are texts from column A.
bool writeWideXls(const QString &path, const ImportColumnSet &set, int rows, int column)
{
    using namespace BiffWorkbook;
    QList<QByteArray> texts;
    for (const ImportColumn &heading : set.columns)
        texts << heading.caption.toLatin1();
    texts << QByteArrayLiteral("jauh di kanan");
    const quint32 far = quint32(texts.size() - 1);
    QByteArray cells;
    const auto labelSst = [&](int r, int c, quint32 text) {
        QByteArray body;
        put16(body, quint16(r));
        put16(body, quint16(c));
        put16(body, 15);
        put32(body, text);
        record(cells, 0x00FD, body);
    };
    for (int c = 0; c < set.columns.size(); ++c)
        labelSst(0, c, quint32(c));
    for (int r = 1; r <= rows; ++r)
        labelSst(r, column, far);

    QByteArray globals = globalsStart();
    QByteArray table;
    put32(table, quint32(set.columns.size() + rows));
    put32(table, quint32(texts.size()));
    for (const QByteArray &text : texts) {
        put16(table, quint16(text.size()));
        table.append('\0');
        table.append(text);
    }
    record(globals, 0x00FC, table);
    endGlobals(globals, QStringLiteral("Buku"));
    QByteArray stream = globals;
    record(stream, 0x0809, bof(0x0010));
    stream.append(cells);
    record(stream, 0x000A, QByteArray());
    const QByteArray file = compoundFile(stream);
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(file) == file.size();
}

// The same in an .xlsx of rows rows, its texts shared, as a spreadsheet program saves them.
bool writeWideXlsx(const QString &path, const ImportColumnSet &set, int rows, int column)
{
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        return false;
    lxw_worksheet *sheet = addHeadedSheet(book, set);
    for (int r = 1; r <= rows; ++r)
        worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(column), "jauh di kanan",
                               nullptr);
    return workbook_close(book) == LXW_NO_ERROR;
}

// The wide sheets and their bares, into folder.
bool writeWideSheets(const QString &folder, const ImportColumnSet &set)
{
    return writeWideXls(folder + QStringLiteral("/lebar.xls"), set, kWideXlsRows,
                        kXlsLastColumn)
           && writeWideXls(folder + QStringLiteral("/lebar-iu.xls"), set, kWideXlsRows,
                           kColumnIU)
           && writeWideXlsx(folder + QStringLiteral("/lebar.xlsx"), set, kRows,
                            kXlsxLastColumn)
           && writeWideXlsx(folder + QStringLiteral("/lebar-iu.xlsx"), set, kRows, kColumnIU);
}

bool writeOneCharacterTexts(const QString &path)
{
    const QByteArray file = BiffWorkbook::compoundFile(
        BiffWorkbook::oneCharacterTexts(QStringLiteral("Teks"), kOneCharacterTexts));
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(file) == file.size();
}

// In a process of its own: reads the one sheet of the workbook of one-character texts, or
// holds as many texts as a string each, and prints the milliseconds, the peak memory added
// in kB and whether the texts came out as written.
int measureTexts(const char *how, const QString &path)
{
    const long start = memoryKb("VmRSS:");
    const bool reset = resetPeakMemory();
    QElapsedTimer timer;
    timer.start();
    bool read = false;
    if (qstrcmp(how, "--read-xls-texts") == 0) {
        QString error;
        const std::unique_ptr<SpreadsheetReader> reader = openSpreadsheet(path, error);
        QList<QStringList> rows;
        if (reader)
            error = reader->readSheet(QStringLiteral("Teks"), [&](const SheetRow &cells) {
                QStringList texts;
                for (const SheetCell &cell : cells)
                    texts << QStringLiteral("%1:%2").arg(cell.column).arg(cell.text);
                rows.append(texts);
                return true;
            });
        read = error.isEmpty() && rows == QList<QStringList>{{"0:a"}, {"0:a"}};
    } else {
        QStringList each;
        each.reserve(kOneCharacterTexts);
        for (quint32 i = 0; i < kOneCharacterTexts; ++i)
            each.append(QString(1, QLatin1Char('a')));
        read = each.size() == kOneCharacterTexts;
    }
    const qint64 ms = timer.elapsed();
    const long peak = reset ? memoryKb("VmHWM:") : memoryKb("VmRSS:");
    std::printf("%lld %ld %s\n", static_cast<long long>(ms), peak - start,
                read ? "read" : "failed");
    return 0;
}

QStringList measureApart(const char *how, const QString &path)
{
    QProcess measure;
    measure.start(QCoreApplication::applicationFilePath(), {QLatin1String(how), path});
    if (!measure.waitForFinished(600000) || measure.exitCode() != 0)
        return {};
    return QString::fromLatin1(measure.readAllStandardOutput()).trimmed().split(u' ');
}

bool writeSheetApart(const char *how, const QString &path)
{
    QProcess writer;
    writer.start(QCoreApplication::applicationFilePath(), {QLatin1String(how), path});
    return writer.waitForFinished(600000) && writer.exitStatus() == QProcess::NormalExit
           && writer.exitCode() == 0;
}

// The rows by one prepared statement in one transaction, into a table of the same columns.
double timedInserts(QSqlDatabase &db, const QString &table, const ImportColumnSet &set,
                    const QString &collation)
{
    QSqlQuery query(db);
    QStringList columns, marks;
    for (const ImportColumn &column : set.columns) {
        columns << column.targetField;
        marks << QStringLiteral("?");
    }
    const QString type = QStringLiteral(" VARCHAR(250)") + collation;
    if (!query.exec(QStringLiteral("CREATE TABLE %1 (%2%3 PRIMARY KEY, %4%3)")
                        .arg(table, columns.first(), type,
                             columns.mid(1).join(type + QStringLiteral(", "))))) {
        std::printf("the bare table was not made: %s\n", qPrintable(query.lastError().text()));
        return -1;
    }
    return elapsedMs([&] {
        db.transaction();
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(table, columns.join(QStringLiteral(", ")),
                                marks.join(QStringLiteral(", "))));
        for (int i = 0; i < kRows; ++i) {
            for (const QString &cell : bookRow(i))
                insert.addBindValue(cell);
            insert.exec();
        }
        db.commit();
    });
}

// The bare counterpart: on a file, the same rows into a database file of its own; on a
// server, into a table of their own through the program's session, through Qt's driver.
double bareInserts(const QString &path, const ImportColumnSet &set)
{
    if (benchOnServer()) {
        QSqlDatabase db = driverDatabase(*mainConnection());
        const double ms = timedInserts(db, QStringLiteral("BukuBare"), set, QString());
        QSqlQuery(db).exec(QStringLiteral("DROP TABLE BukuBare"));
        return ms;
    }
    double ms = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                    QStringLiteral("bare"));
        db.setDatabaseName(path);
        if (!db.open())
            return -1;
        QSqlQuery query(db);
        query.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        query.exec(QStringLiteral("PRAGMA synchronous=FULL"));
        ms = timedInserts(db, QStringLiteral("Buku"), set, QStringLiteral(" COLLATE NOCASE"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bare"));
    return ms;
}

// The bare read: every row of the sheet through a reader just opened, as the preview's.
int bareRead(SpreadsheetReader &reader, QString &error)
{
    int rows = 0;
    error = reader.readSheet(QStringLiteral("Buku"), [&](const SheetRow &) {
        ++rows;
        return true;
    });
    return rows;
}

int storedBooks()
{
    RecordSet count;
    if (!count.open(QStringLiteral("SELECT COUNT(*) FROM MASTERBARANG")) || !count.next())
        return -1;
    return count.value(0).toInt();
}

} // namespace

int main(int argc, char *argv[])
{
    const ImportColumnSet *set = importColumnSet(QStringLiteral("FfImport1"));
    if (!set)
        return 1;
    if (argc == 3 && qstrcmp(argv[1], "--write") == 0)
        return writeSheet(QFile::decodeName(argv[2]), *set) ? 0 : 1;
    if (argc == 3 && qstrcmp(argv[1], "--write-xls") == 0)
        return writeXlsSheet(QFile::decodeName(argv[2]), *set) ? 0 : 1;
    if (argc == 3 && qstrcmp(argv[1], "--write-wide") == 0)
        return writeWideSheets(QFile::decodeName(argv[2]), *set) ? 0 : 1;
    if (argc == 3 && qstrcmp(argv[1], "--write-xls-texts") == 0)
        return writeOneCharacterTexts(QFile::decodeName(argv[2])) ? 0 : 1;
    if (argc == 3 && (qstrcmp(argv[1], "--read-xls-texts") == 0
                      || qstrcmp(argv[1], "--strings-each") == 0))
        return measureTexts(argv[1], QFile::decodeName(argv[2]));
    QTemporaryDir home;
    useBenchHome(home);
    QApplication app(argc, argv);
    Verdict verdict;
    // The many texts first, while the program holds nothing else: its peak is the program's.
    {
        const QString path = largeFixture("manystrings.xlsx");
        QString error;
        int rows = 0;
        int parts = 0;
        const bool peakReset = resetPeakMemory();
        const auto [readMs, bareMs] = pairedMedians(
            kRuns, [&] { rows = readWhole(path, QStringLiteral("Data"), error); },
            [&] { parts = bareParse(path); });
        const long peak = peakReset ? memoryKb("VmHWM:") : memoryKb("VmRSS:");
        verdict.ratio("8,388,607 texts, read whole", readMs, bareMs, kLargeReadTarget,
                      QStringLiteral("%1 rows, %2 parts parsed bare, median of %3")
                          .arg(rows).arg(parts).arg(kRuns));
        verdict.limit("8,388,607 texts, program's peak", double(peak) / 1024.0,
                      kManyStringsMemoryTargetMb, "MB",
                      peakReset ? QStringLiteral("peak of the whole program")
                                : QStringLiteral("RSS"));
        if (rows != 8 || parts < 1)
            verdict.over << QStringLiteral("8,388,607 texts (%1)").arg(error);
    }
    {
        const QString path = largeFixture("attributes.xlsx");
        QString error;
        int rows = 0;
        int parts = 0;
        const auto [readMs, bareMs] = pairedMedians(
            kRuns, [&] { rows = readWhole(path, QStringLiteral("Data"), error); },
            [&] { parts = bareParse(path); });
        verdict.limitBeside("a tag of 52,000 attributes, read", readMs, kAttributesTargetMs,
                            bareMs, kLargeReadTarget,
                            QStringLiteral("%1 rows, %2 parts parsed bare, median of %3")
                                .arg(rows).arg(parts).arg(kRuns));
        if (rows != 3 || parts < 1)
            verdict.over << QStringLiteral("a tag of 52,000 attributes (%1)").arg(error);
    }

    QTemporaryDir dir;
    if (!openEmptyBenchDatabase(dir))
        return 1;
    programState().EditionWord = QStringLiteral("umum");
    CreateSchemaTables();
    AddSchemaColumns();
    const QString workbook = dir.path() + QStringLiteral("/buku.xlsx");
    const QString xlsWorkbook = dir.path() + QStringLiteral("/buku.xls");
    const QString textsWorkbook = dir.path() + QStringLiteral("/teks.xls");
    if (!writeSheetApart("--write", workbook) || !writeSheetApart("--write-xls", xlsWorkbook)
        || !writeSheetApart("--write-xls-texts", textsWorkbook)
        || !writeSheetApart("--write-wide", dir.path())) {
        std::printf("the workbook was not written\nnot within target: workbook\n");
        return 1;
    }
    const double bareMs = bareInserts(dir.path() + QStringLiteral("/bare.db"), *set);

    QString lastMessage;
    QString chosen = xlsWorkbook;
    Seams::setMessages(std::make_unique<BrowsingMessages>(&lastMessage, &chosen));
    auto *window = new ImportWindow(QStringLiteral("FfImport1"),
                                    QStringLiteral("Template Import Data Buku"));
    window->resize(1366, 700);
    window->show();
    app.processEvents();
    auto *browse = window->findChild<BubbleButton *>(QStringLiteral("CmdCari"));
    auto *proses = window->findChild<BubbleButton *>(QStringLiteral("CmdProses"));
    if (!browse || !proses) {
        std::printf("the import window lacks its buttons\nnot within target: window\n");
        return 1;
    }
    const auto browseFile = [&] {
        click(browse);
        app.processEvents();
    };
    const auto sheetListed = [&](const char *what) {
        if (window->sheets()->findText(QStringLiteral("Buku")) >= 0)
            return true;
        std::printf("the sheet is not listed: %s\n", qPrintable(lastMessage));
        verdict.over << QLatin1String(what);
        return false;
    };

    // The sheet lists, from the click on the browse to the list filled.
    chosen = xlsWorkbook;
    const double xlsListMs = medianMs(kRuns, browseFile);
    if (sheetListed("sheet list of a 65,535-row .xls"))
        verdict.limit("sheet list of a 65,535-row .xls", xlsListMs, kSheetListTargetMs, "ms",
                      QStringLiteral("from the browse, median of %1").arg(kRuns));
    chosen = workbook;
    const double xlsxListMs = medianMs(kRuns, browseFile);
    if (!sheetListed("sheet list of the .xlsx"))
        return 1;
    verdict.limit("sheet list of a 100,000-row .xlsx", xlsxListMs, kSheetListTargetMs, "ms",
                  QStringLiteral("from the browse, median of %1").arg(kRuns));
    const int sheet = window->sheets()->findText(QStringLiteral("Buku"));
    const auto preview = [&] {
        window->sheets()->setCurrentIndex(sheet);
        emit window->sheets()->activated(sheet);
        app.processEvents();
    };

    const long before = memoryKb("VmRSS:");
    const bool peakReset = resetPeakMemory();
    const double previewMs = elapsedMs(preview);
    const int previewed = window->rows()->rowCount();
    verdict.ratio("the preview of the sheet", previewMs, bareMs, kPreviewTarget,
                  QStringLiteral("%1 rows").arg(previewed));
    if (previewed != kRows)
        verdict.over << QStringLiteral("preview (rows missing)");

    const double runMs = elapsedMs([&] {
        click(proses);
        app.processEvents();
    });
    const int stored = storedBooks();
    verdict.ratio("the run, Yes to its message", runMs, bareMs, kRunTarget,
                  QStringLiteral("%1 rows stored").arg(stored));
    if (stored != kRows)
        verdict.over << QStringLiteral("run (rows missing: %1)").arg(lastMessage.left(80));

    const long peak = peakReset ? memoryKb("VmHWM:") : memoryKb("VmRSS:");
    verdict.limit("memory added by preview and run", double(peak - before) / 1024.0,
                  kMemoryTargetMb, "MB",
                  peakReset ? QStringLiteral("peak over the start") : QStringLiteral("RSS"));

    // The preview and the bare read each from a reader just opened, the window's by a
    // browse of the file, in turns.
    const struct
    {
        const char *what;
        QString path;
        int books;
    } previews[] = {{"the preview, its bare read", workbook, kRows},
                    {"long notes, shared, its bare read", largeFixture("longnotes-shared.xlsx"),
                     kRows},
                    {"long notes, inline, its bare read", largeFixture("longnotes-inline.xlsx"),
                     kRows},
                    {"the .xls preview, its bare read", xlsWorkbook, kXlsRows - 1}};
    for (const auto &[what, path, books] : previews) {
        chosen = path;
        std::unique_ptr<SpreadsheetReader> reader;
        QString error;
        int read = 0;
        const auto [shownMs, readMs] = pairedMedians(
            kRuns, preview, [&] { read = reader ? bareRead(*reader, error) : -1; },
            [&] {
                browseFile();
                reader = openSpreadsheet(path, error);
            });
        const int shown = window->rows()->rowCount();
        verdict.ratio(what, shownMs, readMs, kPreviewReadTarget,
                      QStringLiteral("%1 rows shown, %2 read, median of %3")
                          .arg(shown).arg(read).arg(kRuns));
        if (shown != books || read != books + 1 || !error.isEmpty())
            verdict.over << QStringLiteral("%1 (rows missing: %2)").arg(what, error);
    }

    // The wide sheets as the user waits for them, from the browse to the preview filled,
    // beside the same sheets with their texts in column IU, in turns. An .xls text past the
    // format's last column may be dropped: its rows then hold nothing and none is shown.
    const auto openAndPreview = [&](const QString &path) {
        chosen = path;
        browseFile();
        const int at = window->sheets()->findText(QStringLiteral("Buku"));
        window->sheets()->setCurrentIndex(at);
        emit window->sheets()->activated(at);
        app.processEvents();
    };
    const struct
    {
        const char *what;
        const char *file;
        const char *bare;
        int books;
        bool mayDrop;
    } wide[] = {{"8,000 rows at column 65,535, .xls", "lebar.xls", "lebar-iu.xls", kWideXlsRows,
                 true},
                {"100,000 rows at XFD, .xlsx", "lebar.xlsx", "lebar-iu.xlsx", kRows, false}};
    for (const auto &[what, file, bare, books, mayDrop] : wide) {
        const QString widePath = dir.path() + QLatin1Char('/') + QLatin1String(file);
        const QString barePath = dir.path() + QLatin1Char('/') + QLatin1String(bare);
        int wideShown = -1;
        int bareShown = -1;
        const auto [wideMs, narrowMs] = pairedMedians(
            kRuns,
            [&] {
                openAndPreview(widePath);
                wideShown = window->rows()->rowCount();
            },
            [&] {
                openAndPreview(barePath);
                bareShown = window->rows()->rowCount();
            });
        verdict.ratio(what, wideMs, narrowMs, kWideTarget,
                      QStringLiteral("open and preview beside column IU, %1 rows shown, %2 "
                                     "at IU, median of %3")
                          .arg(wideShown).arg(bareShown).arg(kRuns));
        if (bareShown != books || (wideShown != books && !(mayDrop && wideShown == 0)))
            verdict.over << QStringLiteral("%1 (rows missing: %2)").arg(what, lastMessage);
    }

    // The program's peak while the window shows the long notes, from a window that shows
    // nothing; what the program holds besides (the stored books, freed heap kept for reuse)
    // counts too.
    for (const char *form : {"shared", "inline"}) {
        chosen = largeFixture(form == QLatin1String("shared") ? "longnotes-shared.xlsx"
                                                                : "longnotes-inline.xlsx");
        browseFile();
        window->sheets()->setCurrentIndex(-1);
        emit window->sheets()->activated(-1);
        app.processEvents();
        const bool reset = resetPeakMemory();
        preview();
        const long high = reset ? memoryKb("VmHWM:") : memoryKb("VmRSS:");
        const QByteArray what = QByteArray("long notes, ") + form + ", program's peak";
        verdict.limit(what.constData(), double(high) / 1024.0, kLongNotesMemoryTargetMb, "MB",
                      QStringLiteral("%1 rows, %2")
                          .arg(window->rows()->rowCount())
                          .arg(reset ? QStringLiteral("peak of the whole program")
                                     : QStringLiteral("RSS")));
    }

    delete window;

    // A million texts of one character, read as the preview reads a sheet, and beside it the
    // same texts held as a string each, each in a process of its own, as its peak over its
    // start.
    {
        const double fileMb = double(QFileInfo(textsWorkbook).size()) / (1 << 20);
        const QStringList read = measureApart("--read-xls-texts", textsWorkbook);
        const QStringList each = measureApart("--strings-each", QString());
        if (read.size() != 3 || each.size() != 3 || read.at(2) != QLatin1String("read")) {
            std::printf("the texts were not read: %s\n", qPrintable(read.join(u' ')));
            verdict.over << QStringLiteral("a million one-character texts (not read)");
        } else {
            verdict.limit("a million one-character texts", read.at(1).toDouble() / 1024.0,
                          kTextsMemoryTarget * fileMb, "MB",
                          QStringLiteral("peak added, read in %1 ms; the file %2 MB, the texts "
                                         "as a string each %3 MB")
                              .arg(read.at(0)).arg(fileMb, 0, 'f', 1)
                              .arg(each.at(1).toDouble() / 1024.0, 0, 'f', 1));
        }
    }

    if (verdict.over.isEmpty())
        std::printf("all within target\n");
    else
        std::printf("not within target: %s\n",
                    qPrintable(verdict.over.join(QStringLiteral(", "))));
    return verdict.over.isEmpty() ? 0 : 1;
}
