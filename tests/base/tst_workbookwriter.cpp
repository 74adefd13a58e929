/*
 * Checks how workbooks are written and how an export reaches the user. The first tests hand rows
 * to the writer and read the file's XML back for headings, cell types, formats and widths. The
 * later ones run exportWorkbook with recorded messages and processes and a clock set by hand: a
 * program that opens files untitled gets the workbook in a temporary folder, another gets it from
 * the documents folder, and a program that fails makes way for the next.
 */
#include "HomeFolder.h"
#include "TestSeams.h"
#include "WorkbookXml.h"

#include "base/WorkbookWriter.h"
#include "import/SheetRowTexts.h"
#include "import/SpreadsheetReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// Rows handed out from a table, counting how often the writer asked.
struct TableRows
{
    QList<QVariantList> rows;
    // Also counts the call that finds no row left, so a table of two rows read to its end stands
    // at 3.
    int asked = 0;

    // The returned function points at this table, so the table has to stay alive and in place
    // until the writing is done.
    WorkbookRows source()
    {
        return [this](QVariantList &row) {
            ++asked;
            // The counter has already been raised: with two rows, calls 1 and 2 hand out rows 0
            // and 1, and call 3 ends the sheet.
            if (asked > rows.size())
                return false;
            row = rows.at(asked - 1);
            return true;
        };
    }
};

// formatColumns is the number of columns in row 1 that get the heading format even where no
// heading stands. 0 leaves it to the headings, and 26 reaches Z.
WorkbookSheet sheetOf(const QStringList &headings, int formatColumns = 0)
{
    WorkbookSheet sheet;
    sheet.headings = headings;
    sheet.headingFormatColumns = formatColumns;
    return sheet;
}

// Alpha comes first, then red, green and blue: opaque blue.
const QString kBlue = QStringLiteral("FF0000FF");

} // namespace

// Qt Test runs init and cleanup around each data row too, so a row starts without the files,
// messages and processes of the row before.
class TestWorkbookWriter : public QObject
{
    Q_OBJECT

private:
    // Owns the folder that holds the home, the documents and the temporary folder of a test;
    // deleting it clears them away together.
    std::unique_ptr<QTemporaryDir> m_dir;
    // While this lives, QDir::tempPath() is the test's own folder, so workbooks waiting to be
    // opened untitled can be found and counted there.
    std::unique_ptr<TemporaryFolderInPlace> m_temporary;
    // Holds what the program said and started, and the clock it reads. Tests move clock->moment
    // forward instead of waiting.
    TestSeams m_seams;

    QString folder() const { return m_dir->path(); }
    QString home() const { return folder() + QStringLiteral("/home"); }
    QString documents() const { return home() + QStringLiteral("/Documents"); }
    QString temporary() const { return folder() + QStringLiteral("/tmp"); }
    QString path(const QString &name = QStringLiteral("book.xlsx")) const
    {
        return folder() + QLatin1Char('/') + name;
    }

    // Hidden and system files are listed as well, so that a leftover temporary file shows up.
    // Folders are not listed, and a folder that does not exist gives an empty list.
    QStringList entries(const QString &where) const
    {
        QStringList names = QDir(where).entryList(QDir::Files | QDir::Hidden | QDir::System);
        names.sort();
        return names;
    }

    // An error of the writer is only printed here, not returned; the tests notice it by book.valid
    // or by the content they read back.
    WorkbookXml writeRows(const QList<QVariantList> &rows,
                          const WorkbookSheet &sheet = sheetOf({}))
    {
        TableRows table{rows};
        const QString error = writeWorkbook(path(), sheet, table.source());
        if (!error.isEmpty())
            qWarning() << error;
        return readWorkbookXml(path());
    }

    // The first text begins the file name and the second the messages. They differ in one capital,
    // so a mix-up would show. The 26 format columns make Z1 a bold cell, which tests use as proof
    // that the sheet's format arrived.
    static WorkbookExport exportOf()
    {
        return {QStringLiteral("Data Pinjam"), QStringLiteral("Data pinjam"),
                sheetOf({QStringLiteral("Kode"), QStringLiteral("Nama")}, 26), {}};
    }

    // The script does nothing, since the tests that use it only record the start. It has to exist
    // and be executable to pass for an installed program.
    QString makeProgram(const QString &name) const
    {
        QFile file(path(name));
        file.open(QIODevice::WriteOnly);
        file.write("#!/bin/sh\n");
        file.close();
        file.setPermissions(file.permissions() | QFile::ExeOwner);
        return file.fileName();
    }

    // Programs as "name" (opens its file as given), "name*" (opens it untitled) or
    // "missing"; each is started with "--name" before the file.
    QList<SpreadsheetProgram> programsOf(const QStringList &names) const
    {
        QList<SpreadsheetProgram> programs;
        for (QString name : names) {
            // The star is read before it is removed, as neither the file name nor the argument may
            // contain it: soffice* becomes the file soffice, the argument --soffice and untitled
            // set.
            const bool untitled = name.endsWith(QLatin1Char('*'));
            name.remove(QLatin1Char('*'));
            // No file is made for this name, so its path looks like that of a program that is not
            // installed.
            const QString program = name == QLatin1String("missing") ? path(name)
                                                                     : makeProgram(name);
            programs.append({program, {QStringLiteral("--") + name}, untitled});
        }
        return programs;
    }

    // Ends the held runs in turn as "code after seconds"; "running" leaves one running.
    void endRuns(const QStringList &endings)
    {
        RecordingProcesses &processes = *m_seams.processes;
        for (int run = 0; run < endings.size(); ++run) {
            // Before a run is ended, exactly one more program than the number already ended must
            // have been started. A program started too early or not at all fails here.
            QCOMPARE(processes.runs.size(), run + 1);
            if (endings.at(run) == QLatin1String("running"))
                return;
            const QStringList ending = endings.at(run).split(QStringLiteral(" after "));
            // The clock moves before the run ends, so that the code handling the end sees the time
            // passed. For example, 1 after 6 is exit code 1 six seconds after the last step, and
            // code -1 stands for a program that was killed or did not start.
            m_seams.clock->moment = m_seams.clock->moment.addSecs(ending.at(1).toInt());
            processes.endRun(run, ending.at(0).toInt());
        }
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // Beyond setting the home folder, this proves that the documents folder in use lies inside
        // the test folder, so exports do not land in the user's own.
        QCOMPARE(useHomeFolder(home()), documents());
        m_temporary = std::make_unique<TemporaryFolderInPlace>(temporary());
        QCOMPARE(QDir::tempPath(), temporary());
        // Fresh records and a fresh clock for each test. The file names expected below rest on the
        // clock's starting moment, 2026-12-13 07:05:00.
        m_seams = TestSeams::install();
    }

    void cleanup()
    {
        // A test may have left the folder read-only, and what lies in a folder without write
        // permission could not be deleted with it.
        QFile::setPermissions(documents(), QFile::ReadOwner | QFile::WriteOwner
                                               | QFile::ExeOwner);
        m_temporary.reset();
        m_dir.reset();
    }

    void headingRowAndItsFormat_data()
    {
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<int>("formatColumns");
        QTest::addColumn<QStringList>("formatted"); // cells bold and blue
        QTest::addColumn<QStringList>("absent");
        // Only A1 to C1 hold text. D1 to Z1 exist as empty formatted cells, and AA1, the 27th,
        // does not exist.
        QTest::newRow("A1:Z1 past three headings")
            << QStringList{"Kode", "Nama", "keterangan"} << 26
            << QStringList{"A1", "B1", "C1", "D1", "P1", "Z1"} << QStringList{"AA1"};
        QTest::newRow("headings only")
            << QStringList{"Kode", "Nama"} << 0 << QStringList{"A1", "B1"}
            << QStringList{"C1", "Z1"};
        // A count smaller than the number of headings takes no format away: with 1 asked for and
        // three headings, all three are formatted.
        QTest::newRow("fewer formatted than headings")
            << QStringList{"Kode", "Nama", "Isi"} << 1 << QStringList{"A1", "B1", "C1"}
            << QStringList{"D1"};
    }

    void headingRowAndItsFormat()
    {
        QFETCH(QStringList, headings);
        QFETCH(int, formatColumns);
        QFETCH(QStringList, formatted);
        QFETCH(QStringList, absent);
        const WorkbookXml book = writeRows({{QStringLiteral("B01"), QStringLiteral("Buku")}},
                                           sheetOf(headings, formatColumns));
        QVERIFY(book.valid);
        QCOMPARE(book.sheetNames, QStringList{"Sheet1"});
        for (int c = 0; c < headings.size(); ++c) {
            // Counts letters from A, which holds for up to 26 headings: index 2 gives C1.
            const QString ref = QChar('A' + c) + QStringLiteral("1");
            QCOMPARE(book.text(ref), headings.at(c));
            // A heading may be stored inside the cell or in another string form; either is
            // accepted, as long as it is text.
            QVERIFY2(book.cells.value(ref).type == QLatin1String("inlineStr")
                         || book.cells.value(ref).isString,
                     qPrintable(ref));
        }
        for (const QString &ref : formatted) {
            QVERIFY2(book.cells.contains(ref), qPrintable(ref));
            QVERIFY2(book.font(ref).bold, qPrintable(ref));
            QCOMPARE(book.font(ref).colour, kBlue);
        }
        for (const QString &ref : absent)
            QVERIFY2(!book.cells.contains(ref), qPrintable(ref));
        // The data starts right under the headings and does not take over their bold blue font.
        QCOMPARE(book.text("A2"), QStringLiteral("B01"));
        QVERIFY(!book.font("A2").bold);
        QVERIFY(book.font("A2").colour != kBlue);
    }

    // Format columns count only together with headings. With 26 asked for and no heading, no row
    // is set aside, and the data stands unformatted from row 1.
    void noHeadingsStartsInA1()
    {
        const WorkbookXml book = writeRows({{QStringLiteral("P1"), QStringLiteral("Budi")},
                                            {QStringLiteral("P2"), QStringLiteral("Sari")}},
                                           sheetOf({}, 26));
        QVERIFY(book.valid);
        // The 1 makes the column start at the first row; without it, the rows below the heading
        // row are read.
        QCOMPARE(book.column('A', 1), QStringList({"P1", "P2"}));
        QCOMPARE(book.column('B', 1), QStringList({"Budi", "Sari"}));
        QVERIFY(!book.font("A1").bold);
        QVERIFY(!book.cells.contains("Z1"));
        QVERIFY(!book.cells.contains("C1"));
    }

    void emptySheets_data()
    {
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<int>("cells");
        QTest::newRow("no rows, no headings") << QStringList{} << 0;
        // Two cells with text and 24 empty formatted ones make the 26.
        QTest::newRow("headings alone") << QStringList{"Kode", "Nama"} << 26;
    }

    void emptySheets()
    {
        QFETCH(QStringList, headings);
        QFETCH(int, cells);
        const WorkbookXml book = writeRows({}, sheetOf(headings, 26));
        QVERIFY(book.valid);
        QCOMPARE(book.cells.size(), cells);
        QCOMPARE(book.lastRow(), cells ? 1 : 0);
    }

    void sheetName()
    {
        WorkbookSheet sheet = sheetOf({QStringLiteral("Kode")});
        sheet.name = QStringLiteral("Data");
        QCOMPARE(writeRows({}, sheet).sheetNames, QStringList{"Data"});
    }

    void values_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("type"); // "text", "number", "bool", "none"
        QTest::addColumn<QString>("written");
        QTest::addColumn<int>("numberFormat");
        // The dates below are expected by the program's own excelSerial, so those rows check the
        // kind of cell and its format. The row for the first day of 1900 pins the count itself, to
        // 1. Seventeen digits are enough to bring a double back exactly.
        const auto serial = [](const QDateTime &moment) {
            return QString::number(excelSerial(moment), 'g', 17);
        };
        // A text that begins with an equals sign must not turn into a formula, which values()
        // checks on its own.
        QTest::newRow("formula stays text") << QVariant("=1+1") << "text" << "=1+1" << 0;
        // As a number this would lose its zeros, just as 12.50 below would lose its last one, so
        // texts that look like numbers stay texts.
        QTest::newRow("leading zeros") << QVariant("00123") << "text" << "00123" << 0;
        QTest::newRow("price as text") << QVariant("12.50") << "text" << "12.50" << 0;
        QTest::newRow("blanks kept") << QVariant(" Out ") << "text" << " Out " << 0;
        QTest::newRow("line break") << QVariant("Jl. Mawar\nBandung") << "text"
                                    << "Jl. Mawar\nBandung" << 0;
        QTest::newRow("markup characters") << QVariant("<b>&amp;\"'") << "text"
                                           << "<b>&amp;\"'" << 0;
        QTest::newRow("beyond Latin") << QVariant(QStringLiteral("Rp \u00b1 \u2713 \U0001F600"))
                                      << "text" << QStringLiteral("Rp \u00b1 \u2713 \U0001F600")
                                      << 0;
        // Written as the format escapes it, so that the sheet stays readable XML.
        QTest::newRow("control character") << QVariant(QStringLiteral("a\u0001b")) << "text"
                                           << "a_x0001_b" << 0;
        // The text's own first underscore is escaped as _x005F_. Otherwise a program that undoes
        // the escapes would read a control character where the user had typed seven plain ones.
        QTest::newRow("text like an escape") << QVariant(QStringLiteral("_x0001_")) << "text"
                                             << "_x005F_x0001_" << 0;
        QTest::newRow("fraction") << QVariant(12.5) << "number" << "12.5" << 0;
        QTest::newRow("negative") << QVariant(-3) << "number" << "-3" << 0;
        QTest::newRow("isbn as number") << QVariant(qlonglong(9780262033848LL)) << "number"
                                        << "9780262033848" << 0;
        // This number is odd and above 2^53, where a double holds even whole numbers only, so a
        // number cell would change its last digit. The thirteen digits of the row above fit.
        QTest::newRow("too many digits stay text")
            << QVariant(qlonglong(12345678901234567LL)) << "text" << "12345678901234567" << 0;
        // A number cell cannot hold infinity, so its text is written instead.
        QTest::newRow("infinity as text")
            << QVariant(std::numeric_limits<double>::infinity()) << "text" << "inf" << 0;
        QTest::newRow("boolean") << QVariant(true) << "bool" << "1" << 0;
        QTest::newRow("date") << QVariant(QDate(2026, 12, 14)) << "number"
                              << serial(QDateTime(QDate(2026, 12, 14), QTime(0, 0))) << 14;
        QTest::newRow("date-time") << QVariant(QDateTime(QDate(2026, 12, 1), QTime(9, 30)))
                                   << "number"
                                   << serial(QDateTime(QDate(2026, 12, 1), QTime(9, 30)))
                                   << 22;
        // At exactly midnight a date-time gets 14, the format of a plain date, and not 22, the one
        // with a time.
        QTest::newRow("date-time at midnight")
            << QVariant(QDateTime(QDate(2026, 11, 30), QTime(0, 0))) << "number"
            << serial(QDateTime(QDate(2026, 11, 30), QTime(0, 0))) << 14;
        QTest::newRow("first day of 1900")
            << QVariant(QDate(1900, 1, 1)) << "number" << "1" << 14;
        // The day count starts with 1900, so an earlier moment has no number to be written as and
        // keeps its year, month and day as text.
        QTest::newRow("before 1900 stays text")
            << QVariant(QDateTime(QDate(1899, 12, 31), QTime(10, 0))) << "text"
            << "1899-12-31 10:00:00" << 0;
        QTest::newRow("day before 1900 stays text")
            << QVariant(QDate(1850, 1, 1)) << "text" << "1850-01-01" << 0;
        // From here on the values leave no cell at all, whether null, empty or invalid. The value
        // after them still has to land in column C.
        QTest::newRow("null") << QVariant() << "none" << "" << 0;
        QTest::newRow("null text") << QVariant(QMetaType::fromType<QString>()) << "none" << ""
                                   << 0;
        QTest::newRow("null date") << QVariant(QMetaType::fromType<QDateTime>()) << "none"
                                   << "" << 0;
        QTest::newRow("empty text") << QVariant(QString()) << "none" << "" << 0;
        QTest::newRow("invalid date-time") << QVariant(QDateTime()) << "none" << "" << 0;
    }

    void values()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, type);
        QFETCH(QString, written);
        QFETCH(int, numberFormat);
        const WorkbookXml book = writeRows({{QStringLiteral("before"), value,
                                             QStringLiteral("after")}},
                                           sheetOf({QStringLiteral("A"), QStringLiteral("B"),
                                                    QStringLiteral("C")}));
        QVERIFY(book.valid);
        // The cells around it keep their places.
        QCOMPARE(book.text("A2"), QStringLiteral("before"));
        // Shows that a value without a cell does not pull the next one to the left.
        QCOMPARE(book.text("C2"), QStringLiteral("after"));
        if (type == QLatin1String("none")) {
            QVERIFY(!book.cells.contains("B2"));
            return;
        }
        const WorkbookCell cell = book.cells.value("B2");
        QVERIFY(!cell.isFormula);
        if (type == QLatin1String("text")) {
            QVERIFY(cell.isString);
            QCOMPARE(cell.text, written);
        } else if (type == QLatin1String("bool")) {
            QCOMPARE(cell.type, QStringLiteral("b"));
            QCOMPARE(cell.text, written);
        } else {
            QVERIFY(!cell.isString);
            QCOMPARE(cell.type, QString());
            // Compared as numbers, since the sheet may spell the same number in another way. A
            // millionth of a day is less than a tenth of a second.
            QVERIFY2(std::fabs(cell.text.toDouble() - written.toDouble()) < 1e-6,
                     qPrintable(cell.text + QStringLiteral(" / ") + written));
        }
        QCOMPARE(book.numberFormat("B2"), numberFormat);
    }

    void amountCells_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("cell");
        QTest::addColumn<QString>("written"); // as the sheet XML holds it; empty: no cell
        QTest::newRow("whole") << QVariant("75000") << QVariant(75000.0) << "75000";
        QTest::newRow("fraction") << QVariant("12.5") << QVariant(12.5) << "12.5";
        QTest::newRow("negative") << QVariant("-2500") << QVariant(-2500.0) << "-2500";
        QTest::newRow("zero") << QVariant("0") << QVariant(0.0) << "0";
        // The largest amount that becomes a number; one more, two rows further down, stays text.
        QTest::newRow("10^15") << QVariant("1000000000000000") << QVariant(1e15)
                               << "1000000000000000";
        QTest::newRow("fifteen digits")
            << QVariant("999999999999999") << QVariant(999999999999999.0)
            << "999999999999999";
        // Seven digits before the point and eight after it make fifteen, which a double still
        // gives back unchanged.
        QTest::newRow("fifteen digits of fraction")
            << QVariant("1234567.12345678") << QVariant(1234567.12345678) << "1234567.12345678";
        QTest::newRow("past 10^15") << QVariant("1000000000000001")
                                    << QVariant("1000000000000001") << "1000000000000001";
        // Below a sixteenth digit a double could still be right, but this text is above 10^15 and
        // stays as it is, so a long code keeps its digits.
        QTest::newRow("sixteen digits") << QVariant("3201234567890001")
                                        << QVariant("3201234567890001") << "3201234567890001";
        // As a number this would be 15, though the text may well mean fifteen thousand. It stays
        // text like the other spellings that a number cell would show differently: 007, 12.50 and
        // 1E3.
        QTest::newRow("grouped") << QVariant("15.000") << QVariant("15.000") << "15.000";
        QTest::newRow("with a word") << QVariant("15.000 rb") << QVariant("15.000 rb")
                                     << "15.000 rb";
        QTest::newRow("comma") << QVariant("1,500") << QVariant("1,500") << "1,500";
        QTest::newRow("leading zeros") << QVariant("007") << QVariant("007") << "007";
        QTest::newRow("trailing zero") << QVariant("12.50") << QVariant("12.50") << "12.50";
        QTest::newRow("blank") << QVariant(" 5000") << QVariant(" 5000") << " 5000";
        QTest::newRow("exponent") << QVariant("1E3") << QVariant("1E3") << "1E3";
        QTest::newRow("empty") << QVariant(QString("")) << QVariant(QString("")) << "";
        QTest::newRow("null") << QVariant() << QVariant() << "";
        // What is not text passes through with its own type, here an int and not a double.
        QTest::newRow("already a number") << QVariant(42) << QVariant(42) << "42";
    }

    // A stored amount becomes a number cell only where it reads whole and exactly.
    void amountCells()
    {
        QFETCH(QVariant, stored);
        QFETCH(QVariant, cell);
        QFETCH(QString, written);
        const QVariant given = amountCell(stored);
        QCOMPARE(given, cell);
        // Variants holding an int and a double of the same value can compare equal, so the type is
        // checked on its own.
        QCOMPARE(given.metaType(), cell.metaType());
        // Without headings the single value lands in A1.
        const WorkbookXml book = writeRows({{given}});
        QVERIFY(book.valid);
        if (written.isEmpty()) {
            QVERIFY(!book.cells.contains("A1"));
            return;
        }
        const WorkbookCell written1 = book.cells.value("A1");
        QCOMPARE(written1.text, written);
        QCOMPARE(written1.isNumber(), cell.typeId() != QMetaType::QString);
        QCOMPARE(written1.isString, cell.typeId() == QMetaType::QString);
    }

    // What the program's own reader makes of a written workbook.
    void readsBackThroughTheReader()
    {
        TableRows table{{{QStringLiteral("=1+1"), QStringLiteral("00123"),
                          qlonglong(9780262033848LL), 12.5, QDate(2026, 12, 14),
                          QDateTime(QDate(2026, 12, 1), QTime(13, 5)), QVariant(),
                          QStringLiteral(" Out ")}}};
        QCOMPARE(writeWorkbook(path(), sheetOf({QStringLiteral("Kode"), QStringLiteral("isbn")},
                                               26),
                               table.source()),
                 QString());
        QString error;
        const std::unique_ptr<SpreadsheetReader> reader = openSpreadsheet(path(), error);
        QVERIFY2(reader, qPrintable(error));
        QCOMPARE(reader->sheetNames(), QStringList{"Sheet1"});
        QList<QStringList> rows;
        QCOMPARE(reader->readSheet(QStringLiteral("Sheet1"),
                                   [&rows](const SheetRow &cells) {
                                       // Returning true asks the reader for the next row.
                                       rows << sheetRowTexts(cells);
                                       return true;
                                   }),
                 QString());
        QCOMPARE(rows.size(), 2);
        // The formatted empty cells reach to column Z, so only the two cells with headings are
        // compared.
        QCOMPARE(rows.at(0).mid(0, 2), QStringList({"Kode", "isbn"}));
        // Dates come back as text with the month first, and 13:05 as 1:05:00 PM. The null keeps
        // its place as an empty text, so the last value is still the eighth.
        QCOMPARE(rows.at(1).mid(0, 8),
                 QStringList({"=1+1", "00123", "9780262033848", "12.5", "12/14/2026",
                              "12/1/2026 1:05:00 PM", "", " Out "}));
    }

    void overlongTextIsCutToACell()
    {
        // A cell holds at most 32767 characters. A longer text is cut there, without an error and
        // without losing the row.
        const QString text = QString(40000, QLatin1Char('x'));
        const WorkbookXml book = writeRows({{text}});
        QVERIFY(book.valid);
        QCOMPARE(book.text("A1"), QString(32767, QLatin1Char('x')));
    }

    void rowsInOrderAndRaggedRows()
    {
        const WorkbookXml book = writeRows({{QStringLiteral("A10"), QStringLiteral("x")},
                                            {QStringLiteral("A2")},
                                            {},
                                            {QStringLiteral("B1"), QVariant(),
                                             QStringLiteral("z")}},
                                           sheetOf({QStringLiteral("Kode")}));
        // The rows are not sorted: A10 stays before A2. The row without values still takes its
        // line, sheet row 4, so B1 stands in row 5.
        QCOMPARE(book.column('A'), QStringList({"A10", "A2", "", "B1"}));
        QCOMPARE(book.text("B2"), QStringLiteral("x"));
        // A row shorter than the one before it leaves its missing cells out, and so does a null in
        // the middle of a row.
        QVERIFY(!book.cells.contains("B3"));
        QVERIFY(!book.cells.contains("B5"));
        QCOMPARE(book.text("C5"), QStringLiteral("z"));
    }

    void columnsFitTheirWidestText()
    {
        const WorkbookXml book = writeRows(
            {{QStringLiteral("A1"), QStringLiteral("Jl. Mawar Merah No. 12, Bandung"),
              QDateTime(QDate(2026, 12, 1), QTime(9, 30)), QVariant(), 12.5},
             {QStringLiteral("A22"), QStringLiteral("Jl."), QVariant(), QVariant(), 3}},
            sheetOf({QStringLiteral("Kd"), QStringLiteral("Alamat"), QStringLiteral("Tgl")}));
        // Short codes narrow column A below the default width; a long text widens B.
        QVERIFY(book.widths.value(1) < 8.43);
        // The lower bounds are the characters of the widest text: A22 has 3, the address in column
        // B has 31 and 12.5 has 4.
        QVERIFY(book.widths.value(1) >= 3);
        QVERIFY(book.widths.value(2) >= 31);
        // The width follows the date as it is shown, not the shorter number that is stored for it.
        QVERIFY(book.widths.value(3) >= QStringLiteral("12/1/2026 9:30").size());
        // A column without heading or value keeps the default width.
        QVERIFY(!book.widths.contains(4));
        QVERIFY(book.widths.value(5) >= 4);
        QVERIFY(book.widths.value(5) < book.widths.value(2));
    }

    void savedUnderAFreeNameOnlyWhenComplete()
    {
        const QDateTime moment(QDate(2026, 12, 13), QTime(7, 5));
        TableRows table{{{QStringLiteral("B01")}}};
        QString first;
        // Both saves are given the same moment and so ask for the same name; the second has to
        // step aside instead of overwriting the first.
        QCOMPARE(saveNewWorkbook(folder(), QStringLiteral("Data Siswa"), moment,
                                 sheetOf({QStringLiteral("Kode")}), table.source(), first),
                 QString());
        // The time is written with dots, as a colon is not allowed in file names everywhere.
        QCOMPARE(first, path(QStringLiteral("Data Siswa 2026-12-13 07.05.00.xlsx")));
        QCOMPARE(readWorkbookXml(first).column('A'), QStringList{"B01"});

        TableRows again{{{QStringLiteral("B02")}}};
        QString second;
        QCOMPARE(saveNewWorkbook(folder(), QStringLiteral("Data Siswa"), moment,
                                 sheetOf({QStringLiteral("Kode")}), again.source(), second),
                 QString());
        QCOMPARE(second, path(QStringLiteral("Data Siswa 2026-12-13 07.05.00 (2).xlsx")));
        // The first is untouched; no temporary file stays behind.
        QCOMPARE(readWorkbookXml(first).column('A'), QStringList{"B01"});
        QCOMPARE(readWorkbookXml(second).column('A'), QStringList{"B02"});
        // The name with (2) comes first because a blank sorts before a dot.
        QCOMPARE(entries(folder()),
                 QStringList({"Data Siswa 2026-12-13 07.05.00 (2).xlsx",
                              "Data Siswa 2026-12-13 07.05.00.xlsx"}));
    }

    void failedWriteLeavesNoFile()
    {
        // More columns than a sheet holds.
        QVariantList wide;
        // Runs from 0 to 16384 inclusive, which makes 16385 values, one more than the 16384
        // columns of a sheet.
        for (int c = 0; c <= 16384; ++c)
            wide << QStringLiteral("x");
        TableRows table{{{QStringLiteral("B01")}, wide, {QStringLiteral("B03")}}};
        QString saved;
        const QString error = saveNewWorkbook(folder(), QStringLiteral("Data Guru"),
                                              QDateTime(QDate(2026, 12, 13), QTime(7, 5)),
                                              sheetOf({QStringLiteral("Kode")}),
                                              table.source(), saved);
        QVERIFY(!error.isEmpty());
        QVERIFY(saved.isEmpty());
        // The writer stops at the row that does not fit: the second call hands it out, and the
        // third row is never asked for.
        QCOMPARE(table.asked, 2);
        QCOMPARE(entries(folder()), QStringList{});

        TableRows direct{{wide}};
        // Written straight to its final path, a workbook that fails halfway has to be removed as
        // well.
        QVERIFY(!writeWorkbook(path(), sheetOf({}), direct.source()).isEmpty());
        QVERIFY(!QFile::exists(path()));
        // The temporary table lives to the end of the whole expression, long enough for the
        // function that points at it.
        QVERIFY(!writeWorkbook(path(QStringLiteral("no such folder/x.xlsx")), sheetOf({}),
                               TableRows{}.source())
                     .isEmpty());
        QCOMPARE(entries(folder()), QStringList{});
    }

    // A full disk is named as the reason, not a step of the writer's: the workbook's file
    // lies on /dev/full, where every write fails so.
    void fullDiskSaysSo()
    {
        if (!QFileInfo(QStringLiteral("/dev/full")).exists())
            QSKIP("No /dev/full here");
        // The link stands at the workbook's own path, so opening the workbook for writing opens
        // the device behind it.
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), path()));
        TableRows table{{{QStringLiteral("P1"), QStringLiteral("Budi")}}};
        QCOMPARE(writeWorkbook(path(), sheetOf({QStringLiteral("Kode")}), table.source()),
                 QStringLiteral("Disk penuh, file tidak dapat disimpan di folder %1.")
                     .arg(folder()));
    }

    void exportTellsWhereAndOpens()
    {
        TableRows table{{{QStringLiteral("P1"), QStringLiteral("Budi")}}};
        const QString program = makeProgram(QStringLiteral("calc"));
        // The false and the empty text say that the statement behind the rows ran;
        // failingStatementWritesNothing passes true and a reason in these places.
        const QString saved = exportWorkbook(exportOf(), table.source(), false, {}, nullptr,
                                             {{program, {QStringLiteral("--calc")}}});
        const QString expected = documents()
                                 + QStringLiteral("/Data Pinjam 2026-12-13 07.05.00.xlsx");
        QCOMPARE(saved, expected);
        QCOMPARE(m_seams.messages->shown.size(), 1);
        const MessageRequest told = m_seams.messages->shown.at(0);
        QCOMPARE(told.icon, MsgIcon::Information);
        QCOMPARE(told.text, QStringLiteral("Data pinjam telah diekspor ke:\r\n") + expected);
        QCOMPARE(m_seams.processes->started.size(), 1);
        QCOMPARE(m_seams.processes->started.at(0).program, program);
        // The file comes after the program's own arguments.
        QCOMPARE(m_seams.processes->started.at(0).arguments,
                 QStringList({"--calc", expected}));
        const WorkbookXml book = readWorkbookXml(expected);
        QCOMPARE(book.text("A1"), QStringLiteral("Kode"));
        QVERIFY(book.font("Z1").bold);
        QCOMPARE(book.text("B2"), QStringLiteral("Budi"));

        // A second export, a second file.
        TableRows again{{{QStringLiteral("P2")}}};
        // With no program to open it, the workbook is saved all the same. The clock has not moved,
        // so the name is taken and this one gets (2).
        const QString second = exportWorkbook(exportOf(), again.source(), false, {}, nullptr,
                                              {});
        QCOMPARE(second,
                 documents() + QStringLiteral("/Data Pinjam 2026-12-13 07.05.00 (2).xlsx"));
        QCOMPARE(entries(documents()).size(), 2);
        QCOMPARE(readWorkbookXml(expected).text("A2"), QStringLiteral("P1"));
        QCOMPARE(readWorkbookXml(second).text("A2"), QStringLiteral("P2"));
    }

    void spreadsheetProgramFallback_data()
    {
        QTest::addColumn<QStringList>("programs"); // "missing" is not installed
        // How each started program ends, in turn: "code after seconds", or "running".
        QTest::addColumn<QStringList>("endings");
        QTest::addColumn<QStringList>("tried");
        const QStringList three = {"calc", "gnumeric", "xdg-open"};
        QTest::newRow("keeps running: shown") << three << QStringList{"running"}
                                              << QStringList{"calc"};
        QTest::newRow("hands the file on and ends well")
            << three << QStringList{"0 after 1"} << QStringList{"calc"};
        QTest::newRow("fails at once: the next one")
            << three << QStringList{"1 after 1", "running"} << QStringList{"calc", "gnumeric"};
        QTest::newRow("does not start: the next one")
            << three << QStringList{"-1 after 0", "running"}
            << QStringList{"calc", "gnumeric"};
        // Code 0 ends the search, while 1 and 77 count alike as failures, so the third program is
        // the last one started.
        QTest::newRow("both fail: the desktop's opener")
            << three << QStringList{"1 after 0", "77 after 4", "0 after 0"} << three;
        // When the last program fails too, nothing more is started and no further message appears;
        // the user already knows where the file is.
        QTest::newRow("all fail: nothing more") << three
                                                << QStringList{"1 after 0", "1 after 0",
                                                               "4 after 0"}
                                                << three;
        // A failure late after the start is a failure all the same.
        QTest::newRow("fails after six seconds: the next one")
            << three << QStringList{"1 after 6", "running"} << QStringList{"calc", "gnumeric"};
        QTest::newRow("killed after an hour: the next one")
            << three << QStringList{"-1 after 3600", "running"}
            << QStringList{"calc", "gnumeric"};
        // The endings count started programs only: the first belongs to gnumeric and the second to
        // xdg-open, as the missing ones never get a run.
        QTest::newRow("missing ones skipped")
            << QStringList{"missing", "gnumeric", "missing", "xdg-open"}
            << QStringList{"1 after 0", "running"} << QStringList{"gnumeric", "xdg-open"};
    }

    void spreadsheetProgramFallback()
    {
        QFETCH(QStringList, programs);
        QFETCH(QStringList, endings);
        QFETCH(QStringList, tried);
        QList<SpreadsheetProgram> candidates;
        // The untitled mark is left out, so these programs open the file as given, and it is saved
        // in the documents folder from the start.
        for (const QString &name : programs)
            candidates.append({name == QLatin1String("missing") ? path(QStringLiteral("missing"))
                                                                : makeProgram(name),
                               {QStringLiteral("--") + name}});
        TableRows table{{{QStringLiteral("P1")}}};
        const QString saved = exportWorkbook(exportOf(), table.source(), false, {}, nullptr,
                                             candidates);
        QVERIFY(!saved.isEmpty());
        // The user is told where the file is at once, whichever program shows it.
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QCOMPARE(m_seams.messages->shown.at(0).text,
                 QStringLiteral("Data pinjam telah diekspor ke:\r\n") + saved);

        RecordingProcesses &processes = *m_seams.processes;
        for (int run = 0; run < endings.size(); ++run) {
            QCOMPARE(processes.runs.size(), run + 1);
            if (endings.at(run) == QLatin1String("running"))
                break;
            const QStringList ending = endings.at(run).split(QStringLiteral(" after "));
            // The time passes before the run ends, so the late failures really look late to the
            // code that chooses the next program.
            m_seams.clock->moment = m_seams.clock->moment.addSecs(ending.at(1).toInt());
            processes.endRun(run, ending.at(0).toInt());
        }
        QStringList started;
        for (const ProcessRun &run : processes.runs) {
            started << QFileInfo(run.program).fileName();
            // Each program in turn gets the same saved file; a failure does not make a second
            // copy.
            QCOMPARE(run.arguments,
                     QStringList({"--" + QFileInfo(run.program).fileName(), saved}));
        }
        QCOMPARE(started, tried);
        QCOMPARE(m_seams.messages->shown.size(), 1);
    }

    void failingStatementWritesNothing_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("said");
        QTest::newRow("with reason") << "no such column: Jenis" << "no such column: Jenis";
        // Without a reason from the database a general sentence takes its place, so the message
        // never ends in an empty line.
        QTest::newRow("without reason") << "" << "Data tidak dapat dibaca dari database.";
    }

    void failingStatementWritesNothing()
    {
        QFETCH(QString, reason);
        QFETCH(QString, said);
        TableRows table{{{QStringLiteral("P1")}}};
        const QString saved = exportWorkbook(exportOf(), table.source(), true, reason, nullptr,
                                             {{makeProgram(QStringLiteral("calc")), {}}});
        QVERIFY(saved.isEmpty());
        // After a failed statement the rows are not even asked for, though the table has one to
        // give.
        QCOMPARE(table.asked, 0);
        QCOMPARE(entries(documents()), QStringList{});
        QCOMPARE(m_seams.messages->shown.size(), 1);
        const MessageRequest told = m_seams.messages->shown.at(0);
        QCOMPARE(told.text, QStringLiteral("Data pinjam gagal diekspor.\r\n") + said);
        QCOMPARE(told.title, QStringLiteral("Gagal"));
        QCOMPARE(told.icon, MsgIcon::Warning);
        QVERIFY(m_seams.processes->started.isEmpty());
    }

    // Rows that end on a failed read, as a database step error ends them.
    void readCutShortWritesNothing()
    {
        TableRows table{{{QStringLiteral("P1")}, {QStringLiteral("P2")}}};
        WorkbookExport what = exportOf();
        // The rows themselves come through without trouble here. Only this text tells that there
        // should have been more, and it turns the export into a failure instead of a short
        // workbook that looks complete.
        what.readError = [] { return QStringLiteral("disk I/O error"); };
        const QString saved = exportWorkbook(what, table.source(), false, {}, nullptr,
                                             {{makeProgram(QStringLiteral("calc")), {}}});
        QVERIFY(saved.isEmpty());
        QCOMPARE(entries(documents()), QStringList{});
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QCOMPARE(m_seams.messages->shown.at(0).text,
                 QStringLiteral("Data pinjam gagal diekspor.\r\ndisk I/O error"));
        QVERIFY(m_seams.processes->started.isEmpty());
    }

    void unwritableFolderSaysSo_data()
    {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("a file in the folder's place") << false;
        QTest::newRow("read-only folder") << true;
    }

    void unwritableFolderSaysSo()
    {
        QFETCH(bool, readOnlyFolder);
        QVERIFY(QDir().mkpath(home()));
        // Permission bits do not hold back root, so the read-only row can only be tested as
        // another user.
        if (!spoilDocumentsFolder(documents(), readOnlyFolder))
            QSKIP("Permissions do not bind this user (root)");
        // Taken after the folder has been spoiled, so the comparison at the end shows what the
        // export itself left in the home folder: nothing.
        const QStringList homeBefore = QDir(home()).entryList(QDir::AllEntries | QDir::Hidden);
        TableRows table{{{QStringLiteral("P1")}}};
        const QString saved = exportWorkbook(exportOf(), table.source(), false, {}, nullptr,
                                             {{makeProgram(QStringLiteral("calc")), {}}});
        QVERIFY(saved.isEmpty());
        QCOMPARE(m_seams.messages->shown.size(), 1);
        const MessageRequest told = m_seams.messages->shown.at(0);
        QCOMPARE(told.title, QStringLiteral("Gagal"));
        QCOMPARE(told.icon, MsgIcon::Warning);
        const QString lead = QStringLiteral("Data pinjam gagal diekspor.\r\n");
        QVERIFY(told.text.startsWith(lead));
        // There has to be a reason after the lead, but its wording is not fixed here.
        QVERIFY(told.text.size() > lead.size());
        QVERIFY(m_seams.processes->started.isEmpty());
        QCOMPARE(QDir(home()).entryList(QDir::AllEntries | QDir::Hidden), homeBefore);
        // In the other row a file stands in the folder's place, so there is no folder to list.
        if (readOnlyFolder)
            QCOMPARE(entries(documents()), QStringList{});
    }

    void knownProgramsOpenInLibreOfficeUntitledFirst()
    {
        // Null brings back the built-in list. The list belongs to the whole process, so the test
        // puts it back at its end for the tests that follow.
        setKnownSpreadsheetPrograms(std::nullopt);
        const QList<SpreadsheetProgram> known = knownSpreadsheetPrograms();
        QVERIFY(known.size() >= 3);
        QCOMPARE(known.at(0).program, QStringLiteral("/usr/bin/libreoffice"));
        // -n: the files after it open as templates of new, untitled documents.
        QCOMPARE(known.at(0).arguments, (QStringList{"--calc", "-n"}));
        QVERIFY(known.at(0).opensUntitled);
        QCOMPARE(known.at(1).arguments.last(), QStringLiteral("-n"));
        // The desktop's opener comes last and opens the file as given, so it is reached only when
        // the programs before it are missing or have failed.
        QVERIFY(!known.last().opensUntitled);
        QCOMPARE(known.last().program, QStringLiteral("/usr/bin/xdg-open"));

        setKnownSpreadsheetPrograms(programsOf({"calc"}));
        QCOMPARE(knownSpreadsheetPrograms().size(), 1);
        setKnownSpreadsheetPrograms(std::nullopt);
        QCOMPARE(knownSpreadsheetPrograms().at(0).program, known.at(0).program);
    }

    // The workbook waits in a private folder of its own until the program that opens it
    // untitled has ended: it has loaded it (a LibreOffice already open took it over), or
    // the user closed it. Nothing reaches the documents folder and nothing is said.
    void untitledOpeningLeavesNothing_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("handed to an open LibreOffice") << "0 after 1";
        // 30000 seconds are 8 hours and 20 minutes. However long the program ran, code 0 means
        // that the workbook is no longer needed.
        QTest::newRow("closed after a day's work") << "0 after 30000";
    }

    void untitledOpeningLeavesNothing()
    {
        QFETCH(QString, ending);
        // The missing program is skipped and soffice opens untitled, so calc must not be started.
        const QList<SpreadsheetProgram> programs = programsOf({"missing", "soffice*", "calc"});
        TableRows table{{{QStringLiteral("P1"), QStringLiteral("Budi")}}};
        const QString saved = exportWorkbook(exportOf(), table.source(), false, {}, nullptr,
                                             programs);
        QCOMPARE(untitledWorkbookFolders().size(), 1);
        const QString waiting = temporary() + QLatin1Char('/') + untitledWorkbookFolders().at(0);
        // The returned path is that of the waiting file. Its name is built as it would be in the
        // documents folder, so it reads the same should the file be kept.
        QCOMPARE(saved, waiting + QStringLiteral("/Data Pinjam 2026-12-13 07.05.00.xlsx"));
        QCOMPARE(entries(waiting), QStringList{QFileInfo(saved).fileName()});
        // No permission for the group or for others: the temporary folder is shared by the
        // machine's users, and the export may hold personal data.
        QCOMPARE(QFile::permissions(waiting)
                     & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
                 QFile::Permissions());
        const WorkbookXml book = readWorkbookXml(saved);
        QCOMPARE(book.text("A1"), QStringLiteral("Kode"));
        QVERIFY(book.font("Z1").bold);
        QCOMPARE(book.text("B2"), QStringLiteral("Budi"));

        RecordingProcesses &processes = *m_seams.processes;
        QCOMPARE(processes.runs.size(), 1);
        QCOMPARE(processes.runs.at(0).program, programs.at(1).program);
        QCOMPARE(processes.runs.at(0).arguments, (QStringList{"--soffice", saved}));
        QVERIFY(m_seams.messages->shown.isEmpty());

        // An ending with code 0 removes the file together with its folder and starts nothing
        // further.
        endRuns({ending});
        QVERIFY(!QFileInfo::exists(saved));
        QCOMPARE(untitledWorkbookFolders(), QStringList{});
        QCOMPARE(processes.runs.size(), 1);
        QVERIFY(m_seams.messages->shown.isEmpty());
        QVERIFY(entries(documents()).isEmpty());
    }

    // A program that opens untitled and shows nothing makes way for the next such one;
    // once none is left, the workbook is kept as where none is installed: saved in the
    // documents folder, opened with the next program, the user told where.
    void untitledFallback_data()
    {
        QTest::addColumn<QStringList>("programs");
        QTest::addColumn<QStringList>("endings");
        QTest::addColumn<QStringList>("tried");
        QTest::addColumn<bool>("keptInDocuments");
        // The second program takes over the waiting workbook and is still running, so nothing has
        // been saved in the documents folder or said.
        QTest::newRow("fails at once: the next untitled one")
            << QStringList{"soffice*", "localc*", "calc"} << QStringList{"1 after 0", "running"}
            << QStringList{"soffice", "localc"} << false;
        QTest::newRow("next untitled one hands it on")
            << QStringList{"soffice*", "missing", "localc*"}
            << QStringList{"-1 after 0", "0 after 1"} << QStringList{"soffice", "localc"}
            << false;
        // Only after both untitled programs have failed is the workbook saved in the documents
        // folder, and calc then gets it from there.
        QTest::newRow("all untitled fail: the next program, from documents")
            << QStringList{"soffice*", "localc*", "calc"}
            << QStringList{"1 after 0", "-1 after 0", "running"}
            << QStringList{"soffice", "localc", "calc"} << true;
        // No program is left to show the workbook, so the message is the one way the user learns
        // where it is.
        QTest::newRow("untitled fails, nothing after it: saved and told")
            << QStringList{"soffice*", "missing"} << QStringList{"1 after 2"}
            << QStringList{"soffice"} << true;
        // LibreOffice without a window to show fails only after several seconds.
        QTest::newRow("fails after six seconds: saved and told")
            << QStringList{"soffice*", "missing"} << QStringList{"1 after 6"}
            << QStringList{"soffice"} << true;
        QTest::newRow("fails after six seconds: the next untitled one")
            << QStringList{"soffice*", "localc*", "calc"}
            << QStringList{"1 after 6", "0 after 600"} << QStringList{"soffice", "localc"}
            << false;
        // A program killed after an hour counts as failed just like one that ends at once; the
        // time it ran does not matter.
        QTest::newRow("killed after an hour, then the next fails late too")
            << QStringList{"soffice*", "localc*", "calc"}
            << QStringList{"-1 after 3600", "1 after 9", "running"}
            << QStringList{"soffice", "localc", "calc"} << true;
    }

    void untitledFallback()
    {
        QFETCH(QStringList, programs);
        QFETCH(QStringList, endings);
        QFETCH(QStringList, tried);
        QFETCH(bool, keptInDocuments);
        TableRows table{{{QStringLiteral("P1")}}};
        const QString saved = exportWorkbook(exportOf(), table.source(), false, {}, nullptr,
                                             programsOf(programs));
        // The endings come after exportWorkbook has returned, so the path it returns is the
        // waiting one even in the rows that end in the documents folder.
        QVERIFY(saved.startsWith(temporary() + QLatin1Char('/') + untitledWorkbookPrefix()));
        endRuns(endings);

        const QString kept = documents() + QStringLiteral("/Data Pinjam 2026-12-13 07.05.00.xlsx");
        QStringList started;
        for (const ProcessRun &run : m_seams.processes->runs) {
            const QString name = QFileInfo(run.program).fileName();
            started << name;
            // Only the last program tried can get the kept file, and only if it opens files as
            // given. For soffice*, localc* and calc, the first two get the waiting file and calc
            // the one in documents; for soffice* alone, the waiting file is the only one handed
            // over.
            const QString file = tried.size() == started.size() && keptInDocuments
                                         && !programs.contains(name + QLatin1Char('*'))
                                     ? kept
                                     : saved;
            QCOMPARE(run.arguments, (QStringList{"--" + name, file}));
        }
        QCOMPARE(started, tried);
        if (keptInDocuments) {
            // Keeping the workbook also clears its waiting folder away, so that one copy remains.
            QCOMPARE(untitledWorkbookFolders(), QStringList{});
            QCOMPARE(entries(documents()), QStringList{QFileInfo(kept).fileName()});
            QCOMPARE(readWorkbookXml(kept).text("A2"), QStringLiteral("P1"));
            // One message in all, however many programs failed before it.
            QCOMPARE(m_seams.messages->shown.size(), 1);
            QCOMPARE(m_seams.messages->shown.at(0).text,
                     QStringLiteral("Data pinjam telah diekspor ke:\r\n") + kept);
            QCOMPARE(m_seams.messages->shown.at(0).icon, MsgIcon::Information);
        } else {
            QVERIFY(m_seams.messages->shown.isEmpty());
            QVERIFY(entries(documents()).isEmpty());
        }
    }

    // An earlier run that ended before its LibreOffice left its folder; the next untitled
    // export takes it away, but not a folder that a run still at work may yet need.
    void leftoverFoldersGoAtTheNextExport()
    {
        const QDateTime now = m_seams.clock->moment;
        const auto leave = [this](const QString &name, const QDateTime &when) {
            const QString where = temporary() + QLatin1Char('/') + name;
            QVERIFY(QDir().mkpath(where));
            QFile file(where + QStringLiteral("/Data Pinjam.xlsx"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            // The time is set last, because creating the file inside changes the folder's own
            // modification time.
            QVERIFY(setLastModified(where, when));
        };
        const QString prefix = untitledWorkbookPrefix();
        // The two ages lie on either side of the limit: eleven minutes is old enough to be
        // removed, nine minutes is not.
        leave(prefix + QStringLiteral("lama01"), now.addSecs(-11 * 60));
        leave(prefix + QStringLiteral("baru01"), now.addSecs(-9 * 60));
        // A folder without the program's prefix stays, even after three days, since it belongs to
        // something else.
        leave(QStringLiteral("lain-lama"), now.addDays(-3));
        TableRows table{{{QStringLiteral("P1")}}};
        const QString saved = exportWorkbook(exportOf(), table.source(), false, {}, nullptr,
                                             programsOf({"soffice*"}));
        // Two steps up from the file: first its folder's path, then that folder's name.
        const QString own = QFileInfo(QFileInfo(saved).absolutePath()).fileName();
        // Our own folder's name is random, so it may sort before or after the other.
        QStringList waiting{prefix + QStringLiteral("baru01"), own};
        waiting.sort();
        QCOMPARE(untitledWorkbookFolders(), waiting);
        QVERIFY(QFileInfo::exists(temporary() + QStringLiteral("/lain-lama/Data Pinjam.xlsx")));
    }

    // A program still running keeps its workbook, however old its folder grows; the
    // folder goes when this program ends before it.
    void waitingWorkbookStaysWhileItsProgramRuns()
    {
        TableRows first{{{QStringLiteral("P1")}}};
        const QString waiting = exportWorkbook(exportOf(), first.source(), false, {}, nullptr,
                                               programsOf({"soffice*", "missing"}));
        // Dated a minute before the start and then left for eleven minutes by the clock, the
        // folder is twelve minutes old at the second export. By age alone it would go, as the test
        // above shows.
        QVERIFY(setLastModified(QFileInfo(waiting).absolutePath(),
                                m_seams.clock->moment.addSecs(-60)));
        m_seams.clock->moment = m_seams.clock->moment.addSecs(11 * 60);
        TableRows second{{{QStringLiteral("P2")}}};
        const QString later = exportWorkbook(exportOf(), second.source(), false, {}, nullptr,
                                             programsOf({"soffice*", "missing"}));
        QVERIFY(QFileInfo::exists(waiting));
        QVERIFY(QFileInfo::exists(later));

        // The first one fails at last: its workbook is kept as where none opens untitled.
        m_seams.processes->endRun(0, 1);
        // The first program failed and the one after it is missing, so the workbook is kept. Its
        // name still carries 07.05.00, the moment of the export, though the clock now stands at
        // 07:16.
        const QString kept = documents() + QStringLiteral("/Data Pinjam 2026-12-13 07.05.00.xlsx");
        QCOMPARE(entries(documents()), QStringList{QFileInfo(kept).fileName()});
        QCOMPARE(readWorkbookXml(kept).text("A2"), QStringLiteral("P1"));
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QCOMPARE(m_seams.messages->shown.at(0).text,
                 QStringLiteral("Data pinjam telah diekspor ke:\r\n") + kept);

        // The end of the program clears the second export's folder, though its own program has not
        // ended. That workbook is not saved in the documents folder, which still holds the first
        // one alone.
        Seams::runProgramEndTasks();
        QCOMPARE(untitledWorkbookFolders(), QStringList{});
        QCOMPARE(entries(documents()), QStringList{QFileInfo(kept).fileName()});
    }

    // A real stand-in for LibreOffice that cannot show a window: it ends failing, and the
    // export lands in the documents folder with its message.
    void failingStandInKeepsTheExport()
    {
        QFile script(path(QStringLiteral("libreoffice")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho 'Unspecified Application Error' >&2\nexit 1\n");
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));
        // The recorder now really starts the program, so the failure comes from a process that
        // exits with code 1 and not from a call to endRun.
        m_seams.processes->runsReallyStart = true;
        TableRows table{{{QStringLiteral("P1"), QStringLiteral("Budi")}}};
        const QString waiting = exportWorkbook(
            exportOf(), table.source(), false, {}, nullptr,
            {{script.fileName(), {QStringLiteral("--calc"), QStringLiteral("-n")}, true}});
        QVERIFY(waiting.startsWith(temporary() + QLatin1Char('/') + untitledWorkbookPrefix()));
        // The process ends at its own pace, so the test keeps the event loop running until the
        // message appears.
        QTRY_COMPARE(m_seams.messages->shown.size(), 1);
        const QString kept = documents() + QStringLiteral("/Data Pinjam 2026-12-13 07.05.00.xlsx");
        QCOMPARE(m_seams.messages->shown.at(0).text,
                 QStringLiteral("Data pinjam telah diekspor ke:\r\n") + kept);
        QCOMPARE(readWorkbookXml(kept).text("B2"), QStringLiteral("Budi"));
        QCOMPARE(untitledWorkbookFolders(), QStringList{});
    }

    // Nothing read, nothing written: no folder waits and nothing starts.
    void untitledFailuresLeaveNoFolder()
    {
        // The first export fails after its rows were read, the second before a row is asked for.
        // Neither may leave a waiting folder, so one made before the failure has to be removed
        // again.
        TableRows table{{{QStringLiteral("P1")}, {QStringLiteral("P2")}}};
        WorkbookExport what = exportOf();
        what.readError = [] { return QStringLiteral("disk I/O error"); };
        QVERIFY(exportWorkbook(what, table.source(), false, {}, nullptr,
                               programsOf({"soffice*"}))
                    .isEmpty());
        QVERIFY(exportWorkbook(exportOf(), table.source(), true, QStringLiteral("no such table"),
                               nullptr, programsOf({"soffice*"}))
                    .isEmpty());
        QCOMPARE(untitledWorkbookFolders(), QStringList{});
        QVERIFY(m_seams.processes->started.isEmpty());
        // A failed export is told at once, also where a program would have opened the workbook
        // untitled and a success would have stayed silent.
        QCOMPARE(m_seams.messages->shown.size(), 2);
        QCOMPARE(m_seams.messages->shown.at(0).text,
                 QStringLiteral("Data pinjam gagal diekspor.\r\ndisk I/O error"));
        QCOMPARE(m_seams.messages->shown.at(1).text,
                 QStringLiteral("Data pinjam gagal diekspor.\r\nno such table"));
        QVERIFY(entries(documents()).isEmpty());
    }
};

QTEST_MAIN(TestWorkbookWriter)
#include "tst_workbookwriter.moc"
