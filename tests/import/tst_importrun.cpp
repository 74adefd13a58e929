/*
 * Runs the import of sheet rows into the book and member tables on real databases, and checks both
 * what lands there and what the result reports. Helpers build a row as a list of cells, hand the
 * rows to runImport through a callback, and turn skipped rows and stored values into plain texts
 * that a single comparison can judge. The database opens in init and closes in cleanup around each
 * data row, and the helpers that read or write tables work on that shared connection, so they are
 * of use only between the two. The cases do not add the import's columns before a run; they count
 * on the run to add what is missing. Expected messages are the exact Indonesian texts, so
 * rewording one means changing it here as well.
 */
#include "ImportFixture.h"

#include "DatabaseKinds.h"
#include "Fixtures.h"

#include "data/Connection.h"
#include "data/DriverTypes.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "import/ImportColumnSet.h"
#include "import/ImportStore.h"

#include <QFile>
#include <QtTest>

namespace {

using Rows = QList<QStringList>;

// The item set, which most cases run with because its table needs no kind stamped on the rows.
const ImportColumnSet &itemSet()
{
    // The lookup gives null for an unknown name, so the dereference holds only while a set of this
    // exact name exists; the "items" row of columnSets checks that it does.
    return *importColumnSet(QStringLiteral("FfImport1"));
}

// An item row of the set's sixteen cells: code, title and note given, the rest blank.
QStringList itemRow(const QString &kode, const QString &judul = QStringLiteral("Judul"),
                    const QString &keterangan = QString())
{
    // The size follows the set, but the three positions below are fixed: Kode is cell 0, Judul
    // cell 1 and keterangan cell 15. Moving a column in the set means changing them here.
    QStringList cells(itemSet().columns.size(), QString());
    cells[0] = kode;
    cells[1] = judul;
    cells[15] = keterangan;
    return cells;
}

// Runs the import without a numbering function, so messages count the rows of the list from 1: the
// row at index 1 is reported as row 2. The callback borrows the rows, which outlive the call.
ImportResult run(const ImportColumnSet &set, const Rows &rows)
{
    return runImport(*mainConnection(), set, int(rows.size()),
                     [&rows](int i) { return rows.at(i); });
}

// Flattens each skipped row to "number: reason", such as "2: kode sama dengan baris 1", so that
// one comparison covers the count, the order, the row numbers and the reasons.
QStringList skippedText(const ImportResult &result)
{
    QStringList texts;
    for (const SkippedRow &row : result.skipped)
        texts << QStringLiteral("%1: %2").arg(row.rowNumber).arg(row.reason);
    return texts;
}

// The table's column names as it spells them.
QStringList columnNames(const QString &table)
{
    RecordSet probe;
    // The condition is never true, so no row is read, yet the result still carries the column
    // list. A failed query gives a marker name instead of an empty list, which makes the failure
    // visible in the comparison.
    if (!probe.open(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table)))
        return {QStringLiteral("(failed)")};
    QStringList names;
    const ColumnList record = probe.columns();
    for (int i = 0; i < record.count(); ++i)
        names << record.name(i);
    return names;
}

// One column's value of the row of a code; "(none)" without such a row, "(null)" for NULL.
QString storedValue(const QString &table, const QString &kode, const QString &column)
{
    RecordSet row;
    // Table and column are identifiers, which cannot be bound, so they go into the text; the code
    // is a value and is bound. A query that fails, for instance on an unknown column, also ends as
    // "(none)".
    if (!row.open(QStringLiteral("SELECT %1 FROM %2 WHERE Kode = ?").arg(column, table), {kode})
        || !row.next())
        return QStringLiteral("(none)");
    // NULL gets its own text because a null value would otherwise read as an empty string, and
    // cellsStoredExactly has to tell an empty cell that was stored from a column that was never
    // written.
    return row.value(0).isNull() ? QStringLiteral("(null)") : row.value(0).toString();
}

// How many of the names are name, letter case aside.
int countNamed(const QStringList &names, const char *name)
{
    int found = 0;
    // Each comparison adds 0 or 1, so a column present twice in different letter case would give
    // 2.
    for (const QString &n : names)
        found += n.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    return found;
}

// The codes a table holds now. Expected lists are written in code order, not in the order of
// insertion: with B04 stored beforehand, the "each reason" case expects B01, B03, B04.
QStringList storedCodes(const char *table)
{
    return storedColumn(QLatin1String(table), QLatin1String(Col::Kode));
}

} // namespace

// Makes Rows usable as a test data column. The macro specialises a Qt template, so it has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Rows)

// The seven column sets, the columns the import adds and the import run on a file database
// and, where a case has a kind column, on a MariaDB server too, whose keys compare under
// its own collation.
class TestImportRun : public QObject
{
    Q_OBJECT

private:
    KindDatabase m_kind{QStringLiteral("impor_dua_jenis"), MariaDbServer::Shared};

private slots:
    // Qt Test calls this before each data row, after the _data function has run, so a _data
    // function must not touch the database. The cases rely on starting without each other's rows
    // and columns: many store B01, and columnsAddedOnce needs the added columns to be absent.
    void init() { OPEN_KIND_OR_SKIP(m_kind); }

    void cleanup() { m_kind.close(); }

    void columnSets_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("captions");

        // The five columns that close each of the six member sets, in the same order.
        const QString tail = QStringLiteral("Kelamin Alamat telpon Maksimum keterangan");
        QTest::newRow("items") << "FfImport1" << "IMPORT DATA BUKU" << "A1" << "MASTERBARANG"
                               << ""
                               << "Kode Judul Pengarang Penerbit TahunTerbit TempatTerbit "
                                  "Halaman Tinggi ddc isbn Jumlah Sumber Tanggal NoInventaris "
                                  "Rak keterangan";
        QTest::newRow("siswa") << "FfImportSiswa" << "IMPORT DATA SISWA" << "A2"
                               << "MASTERPELANGGAN" << "Siswa"
                               << "Kode Nama Kelas Jurusan TahunAngkatan " + tail;
        QTest::newRow("mahasiswa") << "FfImportMahasiswa" << "IMPORT DATA MAHASISWA" << "A3"
                                   << "MASTERPELANGGAN" << "Mahasiswa"
                                   << "Kode Nama Fakultas Jurusan Prodi TahunAngkatan " + tail;
        QTest::newRow("guru") << "FfImportGuru" << "IMPORT DATA GURU" << "A4"
                              << "MASTERPELANGGAN" << "Guru" << "Kode Nama " + tail;
        QTest::newRow("dosen") << "FfImportDosen" << "IMPORT DATA DOSEN" << "A7"
                               << "MASTERPELANGGAN" << "Dosen"
                               << "Kode Nama Fakultas Jurusan " + tail;
        QTest::newRow("staff") << "FfImportStaff" << "IMPORT DATA STAFF" << "A5"
                               << "MASTERPELANGGAN" << "Staff"
                               << "Kode Nama Divisi SubDivisi " + tail;
        QTest::newRow("umum") << "FfImportUmum" << "IMPORT DATA PELANGGAN UMUM" << "A6"
                              << "MASTERPELANGGAN" << "Umum"
                              << "Kode Nama Pekerjaan Perusahaan Identitas NoIdentitas " + tail;
    }

    void columnSets()
    {
        QFETCH(QString, window);
        // The lookup is checked before use here, so a missing set fails as a test and not as a
        // crash.
        const ImportColumnSet *set = importColumnSet(window);
        QVERIFY(set);
        QCOMPARE(set->windowName, window);
        QTEST(set->title, "title");
        QTEST(set->link, "link");
        QTEST(set->table, "table");
        QTEST(set->memberKind, "kind");
        QStringList captions;
        for (const ImportColumn &column : set->columns) {
            captions << column.caption;
            // The heading looked for in the sheet and the field written share one spelling; only
            // the caption may differ from them.
            QCOMPARE(column.sheetColumn, column.targetField);
            // Only two captions differ from their field, and only in letter case.
            if (column.caption == QLatin1String("Penerbit"))
                QCOMPARE(column.targetField, QStringLiteral("PENERBIT"));
            else if (column.caption == QLatin1String("telpon"))
                QCOMPARE(column.targetField, QStringLiteral("Telpon"));
            else
                QCOMPARE(column.targetField, column.caption);
        }
        // No caption holds a blank, so the joined text shows a missing, extra or misplaced caption
        // in one comparison. The order matters because cells are written by position.
        QTEST(captions.join(QLatin1Char(' ')), "captions");
    }

    void columnSetsInOrder()
    {
        QStringList windows;
        for (const ImportColumnSet &set : importColumnSets())
            windows << set.windowName;
        // Comparing the whole list fixes the order and also fails when a set is added without
        // being listed here.
        QCOMPARE(windows, QStringList({"FfImport1", "FfImportSiswa", "FfImportMahasiswa",
                                       "FfImportGuru", "FfImportDosen", "FfImportStaff",
                                       "FfImportUmum"}));
        // An unknown name gives null, and so does a known one in other letter case: the lookup is
        // exact.
        QVERIFY(!importColumnSet(QStringLiteral("FfImport2")));
        QVERIFY(!importColumnSet(QStringLiteral("ffimport1")));
    }

    // Each field a set writes is either the schema's or one the import adds, never both.
    void addedColumnsCompleteTheSchema()
    {
        // Column names compare without letter case, as databases treat them; table names compare
        // exactly.
        auto inSchema = [](const QString &table, const QString &column) {
            for (const SchemaTable &t : schemaTables())
                if (t.name == table)
                    for (const SchemaColumn &c : t.columns)
                        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
                            return true;
            return false;
        };
        auto added = [](const QString &table, const QString &column) {
            // Counts rather than answering yes or no, so that a column declared twice for one
            // table gives 2 and fails the check for exactly one below.
            int found = 0;
            for (const AddedColumn &c : importAddedColumns())
                if (table == QLatin1String(c.table)
                    && column.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
                    ++found;
            return found;
        };
        // Covers every added column, also one that no set writes. It also closes a gap in the next
        // loop, where a field in the schema that was added twice would pass.
        for (const AddedColumn &c : importAddedColumns())
            QVERIFY2(!inSchema(QLatin1String(c.table), QLatin1String(c.name)), c.name);
        for (const ImportColumnSet &set : importColumnSets()) {
            for (const ImportColumn &column : set.columns) {
                const bool schema = inSchema(set.table, column.targetField);
                // True when exactly one side holds. In the schema and added once compares true
                // with true and fails; in neither compares false with false and fails too.
                QVERIFY2(schema != (added(set.table, column.targetField) == 1),
                         qPrintable(set.windowName + QLatin1Char(' ') + column.targetField));
            }
        }
        // Jenis is stamped by the run and is not among the sets' columns, so the loop above never
        // meets it.
        QCOMPARE(added(QStringLiteral("MASTERPELANGGAN"), QStringLiteral("Jenis")), 1);
        int longTexts = 0;
        for (const AddedColumn &c : importAddedColumns())
            if (c.type == ColumnType::LongText) {
                ++longTexts;
                QCOMPARE(QLatin1String(c.name), QLatin1String("keterangan"));
            }
        // The note is the one added column of long text; a further one would escape the
        // 250-character limit that the others keep.
        QCOMPARE(longTexts, 1);
    }

    void columnsAddedOnce()
    {
        for (const char *table : {Tbl::MASTERBARANG, Tbl::MASTERPELANGGAN}) {
            const QString name = QLatin1String(table);
            const QStringList before = columnNames(name);
            // Without this the test could pass on a table that already had the columns, and would
            // prove nothing about adding them.
            QVERIFY(!before.contains(QStringLiteral("Jenis"))
                    && !before.contains(QStringLiteral("Judul")));
            QCOMPARE(addMissingImportColumns(*mainConnection(), name), QString());
            const QStringList after = columnNames(name);
            // New columns go to the end of a table, so the expected list is the old one followed
            // by the added names in their declared order and spelling.
            QStringList expected = before;
            for (const AddedColumn &c : importAddedColumns())
                if (name == QLatin1String(c.table))
                    expected << QLatin1String(c.name);
            QCOMPARE(after, expected);
            // Nothing is missing now: a second call changes nothing.
            QCOMPARE(addMissingImportColumns(*mainConnection(), name), QString());
            // A repeated call must also leave the order and spelling alone, not just report no
            // error.
            QCOMPARE(columnNames(name), after);
        }
    }

    // Added text columns compare as the schema's do and take 250 characters; the note more.
    void addedColumnsDeclaredAsText()
    {
        QVERIFY(addImportColumns());
        QVERIFY(storeImportedBook(QStringLiteral("K1"), {{"Judul", QStringLiteral("Laut")}}));
        RecordSet found;
        QVERIFY(found.open(QStringLiteral("SELECT Kode FROM MASTERBARANG WHERE Judul = ?"),
                           {QStringLiteral("LAUT")}));
        // The row holds "Laut" and the search asks for "LAUT": finding it shows that the added
        // column compares without letter case.
        QVERIFY(found.next());
        // The limit is checked on both sides: 251 characters are refused by the table itself and
        // 250 are accepted. The import is not involved here, since the rows are inserted directly.
        QVERIFY(!storeImportedBook(QStringLiteral("K2"), {{"Judul", QString(251, 'j')}}));
        QVERIFY(storeImportedBook(QStringLiteral("K3"), {{"Judul", QString(250, 'j')}}));
        QVERIFY(storeImportedBook(QStringLiteral("K4"), {{"keterangan", QString(5000, 'k')}}));
        QVERIFY(storeImportedMember(QStringLiteral("M1"), QStringLiteral("Siswa")));
        QVERIFY(!storeImportedMember(QStringLiteral("M2"), QString(251, 's')));
    }

    // A table that has some of the columns, in another letter case, keeps them as they are.
    void existingColumnsInOtherCase()
    {
        // Three differences in spelling are set up: judul against Judul, Penerbit against PENERBIT
        // and JENIS against Jenis. An exact comparison would try to add each of them again, which
        // the database refuses as a duplicate column.
        QVERIFY(executeSql(QStringLiteral("ALTER TABLE MASTERBARANG ADD COLUMN judul TEXT")));
        QVERIFY(executeSql(QStringLiteral("ALTER TABLE MASTERBARANG ADD COLUMN Penerbit TEXT")));
        QVERIFY(executeSql(QStringLiteral("ALTER TABLE MASTERPELANGGAN ADD COLUMN JENIS TEXT")));
        QCOMPARE(addMissingImportColumns(*mainConnection(), QStringLiteral("MASTERBARANG")),
                 QString());
        QCOMPARE(addMissingImportColumns(*mainConnection(), QStringLiteral("MASTERPELANGGAN")),
                 QString());
        const QStringList items = columnNames(QStringLiteral("MASTERBARANG"));
        // The count shows that no twin was added, and the exact match after it shows that the old
        // spelling stayed.
        QCOMPARE(countNamed(items, "judul"), 1);
        QVERIFY(items.contains(QStringLiteral("judul")));
        QCOMPARE(countNamed(items, "penerbit"), 1);
        QVERIFY(items.contains(QStringLiteral("Pengarang")));
        const QStringList members = columnNames(QStringLiteral("MASTERPELANGGAN"));
        QCOMPARE(countNamed(members, "jenis"), 1);
        QVERIFY(members.contains(QStringLiteral("JENIS")));

        // The run writes into them under their own spelling.
        QStringList row = itemRow(QStringLiteral("B1"), QStringLiteral("Judul Satu"));
        // Cell 3 is Penerbit, whose field is spelled PENERBIT in the set while the table has it as
        // Penerbit.
        row[3] = QStringLiteral("Gramedia");
        const ImportResult result = run(itemSet(), {row});
        QVERIFY2(result.done, qPrintable(result.failure));
        // SQL names ignore letter case, so these reads prove that the value arrived; the spelling
        // of the columns was checked above.
        QCOMPARE(storedValue("MASTERBARANG", "B1", "judul"), QStringLiteral("Judul Satu"));
        QCOMPARE(storedValue("MASTERBARANG", "B1", "PENERBIT"), QStringLiteral("Gramedia"));
        // The row has two cells although this set has seven columns, so the run also has to accept
        // a row that ends early.
        const ImportResult member =
            run(*importColumnSet(QStringLiteral("FfImportGuru")), {{"G1", "Bu Ani"}});
        QVERIFY2(member.done, qPrintable(member.failure));
        QCOMPARE(storedValue("MASTERPELANGGAN", "G1", "Jenis"), QStringLiteral("Guru"));
    }

    void skippedRows_data()
    {
        // The kind column comes first because newKindRow puts its value first and the values
        // streamed after it are matched to columns by position.
        addKindColumn();
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("skipped");

        for (DatabaseKind kind : databaseKinds()) {
            const QString longTitle(251, QLatin1Char('x'));
            // Rows 1 and 4 are stored, the latter trimmed to B03. Row 2 repeats row 1 in other
            // case, row 3 has a title of 251 characters, row 5 has no code and row 6 meets the B04
            // stored beforehand. Two rows are stored: three codes less the one already there.
            newKindRow(kind, "each reason")
                << QStringList{"B04"}
                << Rows{itemRow("B01"), itemRow("b01"), itemRow("B02", longTitle),
                        itemRow("  B03 "), itemRow(""), itemRow("B04")}
                << QStringList{"B01", "B03", "B04"}
                << QStringList{"2: kode sama dengan baris 1",
                               "3: isian Judul lebih dari 250 karakter", "5: kode kosong",
                               "6: kode sudah ada"};
            // The stored spelling ABC stays; the row "abc" is skipped and does not overwrite it.
            newKindRow(kind, "stored code in other case")
                << QStringList{"ABC"} << Rows{itemRow("abc"), itemRow("Abd")}
                << QStringList{"ABC", "Abd"} << QStringList{"1: kode sudah ada"};
            // A null text and a text of blanks both count as an empty code, so neither takes the
            // place of the other as a repeated one.
            newKindRow(kind, "blanks only and a null code")
                << QStringList{} << Rows{itemRow("   "), itemRow(QString()), itemRow("Z")}
                << QStringList{"Z"} << QStringList{"1: kode kosong", "2: kode kosong"};
            // Blanks are cut before codes are compared, so " b01  " repeats row 1.
            newKindRow(kind, "blanks make no other code")
                << QStringList{} << Rows{itemRow("B01"), itemRow(" b01  ")}
                << QStringList{"B01"} << QStringList{"2: kode sama dengan baris 1"};
            // A code counts as taken only once its row passes the other checks. Row 1 fails on its
            // title, so row 2 is stored and is not reported as a repeat of row 1.
            newKindRow(kind, "a skipped row takes no code")
                << QStringList{} << Rows{itemRow("B01", longTitle), itemRow("B01")}
                << QStringList{"B01"} << QStringList{"1: isian Judul lebih dari 250 karakter"};
            // The limit is inclusive: 250 passes, 251 does not.
            newKindRow(kind, "250 characters fit")
                << QStringList{} << Rows{itemRow("B01", QString(250, 'y'))}
                << QStringList{"B01"} << QStringList{};
            // The limit holds for the code as well, and is reported under the field's own name.
            newKindRow(kind, "a code over 250")
                << QStringList{} << Rows{itemRow(QString(251, 'K'))}
                << QStringList{} << QStringList{"1: isian Kode lebih dari 250 karakter"};
            // keterangan is long text, so the limit of 250 does not apply to it.
            newKindRow(kind, "a long note is kept")
                << QStringList{} << Rows{itemRow("B01", "Judul", QString(4000, 'n'))}
                << QStringList{"B01"} << QStringList{};
            // 250 characters outside the basic plane are 500 UTF-16 units.
            QString wide;
            // The character needs a surrogate pair, so counting QString units would give 500 and
            // wrongly skip the first row. With the "x" added it is 251 characters and is skipped
            // rightly.
            for (int i = 0; i < 250; ++i)
                wide += QString::fromUcs4(U"\U0001F4DA", 1);
            newKindRow(kind, "characters, not units")
                << QStringList{} << Rows{itemRow("B01", wide), itemRow("B02", wide + "x")}
                << QStringList{"B01"} << QStringList{"2: isian Judul lebih dari 250 karakter"};
            // The message names row 1, so it is the comparison within the list that folds É and é,
            // not only ASCII letters.
            newKindRow(kind, "letters beyond ASCII")
                << QStringList{} << Rows{itemRow("\u00C91"), itemRow("\u00E91")}
                << QStringList{"\u00C91"} << QStringList{"2: kode sama dengan baris 1"};
        }
        // An accent counts; a letter with a combining accent is the accented letter to the
        // server's collation, which only it can say.
        newKindRow(DatabaseKind::Server, "equal under the server's collation")
            << QStringList{"B04"}
            << Rows{itemRow("e1"), itemRow("\u00E91"), itemRow("E\u0301" "1")}
            << QStringList{"B04", "e1", "\u00E91"} << QStringList{"3: kode sudah ada"};
    }

    void skippedRows()
    {
        QFETCH(QStringList, before);
        QFETCH(Rows, rows);
        for (const QString &kode : before)
            QVERIFY(insertRow(Tbl::MASTERBARANG, {{"Kode", kode}, {"Nama", "Lama"}}));
        const ImportResult result = run(itemSet(), rows);
        // Skipped rows do not make a run fail: done stays true and the rows are reported one by
        // one.
        QVERIFY2(result.done, qPrintable(result.failure));
        QFETCH(QStringList, codes);
        QCOMPARE(storedCodes(Tbl::MASTERBARANG), codes);
        QTEST(skippedText(result), "skipped");
        // Rows that were there before are not counted. In "each reason" that is 3 - 1 = 2.
        QCOMPARE(result.stored, codes.size() - before.size());
    }

    // The cells go in as the preview shows them; only the code loses its blanks.
    void cellsStoredExactly_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::newRow("blanks kept") << "  Laut Biru  ";
        QTest::newRow("lower case") << "laut biru";
        QTest::newRow("leading zeros") << "00123";
        QTest::newRow("long number") << "9780262033848";
        QTest::newRow("a date as shown") << "12/31/2026";
        QTest::newRow("blanks only") << "   ";
        QTest::newRow("empty") << "";
        QTest::newRow("tab and line") << "\tA\nB";
    }

    void cellsStoredExactly()
    {
        QFETCH(QString, cell);
        QStringList row = itemRow(QStringLiteral("  B01"), cell, cell);
        // itemRow has filled cells 0, 1 and 15; this fills 2 to 14, so every column but the code
        // is tried with the same text.
        for (int k = 2; k < row.size() - 1; ++k)
            row[k] = cell;
        const ImportResult result = run(itemSet(), {row});
        QVERIFY2(result.done, qPrintable(result.failure));
        QCOMPARE(storedCodes(Tbl::MASTERBARANG), QStringList{"B01"});
        // The code is left out because it is trimmed. For the empty cell this also asks for an
        // empty text in the table, since NULL would read as "(null)".
        for (const ImportColumn &column : itemSet().columns.mid(1))
            QCOMPARE(storedValue("MASTERBARANG", "B01", column.targetField), cell);
        // Columns the set does not write stay unset.
        QCOMPARE(storedValue("MASTERBARANG", "B01", "Nama"), QStringLiteral("(null)"));
        QCOMPARE(storedValue("MASTERBARANG", "B01", "Status"), QStringLiteral("(null)"));
    }

    // Each member set writes its cells by position and its own kind in Jenis.
    void memberKinds_data()
    {
        addKindColumn();
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("kind");
        for (DatabaseKind kind : databaseKinds()) {
            newKindRow(kind, "siswa") << "FfImportSiswa" << "Siswa";
            newKindRow(kind, "mahasiswa") << "FfImportMahasiswa" << "Mahasiswa";
            newKindRow(kind, "guru") << "FfImportGuru" << "Guru";
            newKindRow(kind, "dosen") << "FfImportDosen" << "Dosen";
            newKindRow(kind, "staff") << "FfImportStaff" << "Staff";
            newKindRow(kind, "umum") << "FfImportUmum" << "Umum";
        }
    }

    void memberKinds()
    {
        QFETCH(QString, window);
        QFETCH(QString, kind);
        const ImportColumnSet &set = *importColumnSet(window);
        // A sheet that says another kind: the cells past the set are never read.
        QList<QStringList> rows;
        for (const QString &kode : {QStringLiteral("M1"), QStringLiteral("M2")}) {
            QStringList cells;
            // Each value names its row and its column, such as "M1-Nama", so a cell written to the
            // wrong column or row shows at once.
            for (const ImportColumn &column : set.columns)
                cells << kode + QLatin1Char('-') + column.caption;
            cells[0] = kode;
            // Two cells beyond the set's last column; were they read, one of them could end up in
            // Jenis.
            cells << QStringLiteral("Dosen") << QStringLiteral("Jenis");
            rows << cells;
        }
        QVERIFY(insertRow(Tbl::MASTERPELANGGAN, {{"Kode", "M0"}, {"Nama", "Lama"}}));
        const ImportResult result = run(set, rows);
        QVERIFY2(result.done, qPrintable(result.failure));
        QCOMPARE(result.stored, 2);
        // The row that was there before keeps its NULL: the run stamps the kind on the rows it
        // inserts, not on the whole table.
        QCOMPARE(storedValue("MASTERPELANGGAN", "M0", "Jenis"), QStringLiteral("(null)"));
        for (const QString &kode : {QStringLiteral("M1"), QStringLiteral("M2")}) {
            QCOMPARE(storedValue("MASTERPELANGGAN", kode, "Jenis"), kind);
            for (const ImportColumn &column : set.columns.mid(1))
                QCOMPARE(storedValue("MASTERPELANGGAN", kode, column.targetField),
                         kode + QLatin1Char('-') + column.caption);
            QCOMPARE(storedValue("MASTERPELANGGAN", kode, "Rating"), QStringLiteral("(null)"));
        }
    }

    // Any failure but a row's own data stores nothing and says why.
    void failureStoresNothing_data()
    {
        // Either an SQL statement to run or the word "away", which the test handles by moving the
        // file. The triggers are written in SQLite's syntax, so this test has no kind column.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("reason");
        QTest::newRow("refused on row 3")
            << "CREATE TRIGGER tolak BEFORE INSERT ON MASTERBARANG WHEN NEW.Kode = 'B03' "
               "BEGIN SELECT RAISE(ABORT, 'kode ditolak'); END"
            << "baris 3: kode ditolak";
        // The text is the one SQLite gives for a repeated key, yet no such code exists. The run
        // must report the failure and not take the row for a stored code and skip it.
        QTest::newRow("refused on the database's own key check")
            << "CREATE TRIGGER tolak BEFORE INSERT ON MASTERBARANG WHEN NEW.Kode = 'B03' "
               "BEGIN SELECT RAISE(ABORT, 'UNIQUE constraint failed: MASTERBARANG.Kode'); END"
            << "baris 3: UNIQUE constraint failed: MASTERBARANG.Kode";
        QTest::newRow("no table") << "DROP TABLE MASTERBARANG" << "no such table: MASTERBARANG";
        // The file's share went away before the run: the connection cannot open again.
        QTest::newRow("file away")
            << "away"
            << "koneksi ke database terputus: file database %1 tidak bisa dipakai: file "
               "database tidak ada";
    }

    void failureStoresNothing()
    {
        QFETCH(QString, setup);
        QFETCH(QString, reason);
        QVERIFY(insertRow(Tbl::MASTERBARANG, {{"Kode", "LAMA"}}));
        // The path is read while the connection is open, as it is needed to move the file and to
        // complete the expected message.
        const QString file = mainConnection()->sqliteFile();
        const bool away = setup == QLatin1String("away");
        if (away) {
            // Closes the driver's handle beneath the connection, so that the file can be moved and
            // the run has to open it again.
            driverDatabase(*mainConnection()).close();
            QVERIFY(QFile::rename(file, file + QStringLiteral(".away")));
            reason = reason.arg(file);
        } else {
            QVERIFY(executeSql(setup));
        }
        const ImportResult result =
            run(itemSet(), {itemRow("B01"), itemRow("B02"), itemRow("B03"), itemRow("B04")});
        // The file goes back before any check on the result, because a failing check leaves the
        // function at once and the last checks read the table.
        if (away)
            QVERIFY(QFile::rename(file + QStringLiteral(".away"), file));
        QVERIFY(!result.done);
        QVERIFY2(result.failure.contains(reason), qPrintable(result.failure));
        // With the triggers, B01 and B02 went in before B03 was refused; the count must still be
        // 0, as the rollback took them out again.
        QCOMPARE(result.stored, 0);
        QVERIFY(result.skipped.isEmpty());
        // After the DROP there is no table left to read.
        if (!setup.startsWith(QLatin1String("DROP")))
            QCOMPARE(storedCodes(Tbl::MASTERBARANG), QStringList{"LAMA"});
        QVERIFY(importResultText(result).startsWith(QLatin1String("Data tidak diimpor: ")));
        QVERIFY(importResultText(result).endsWith(result.failure));
    }

    // Every message names a row as the caller numbers it: by its row in the sheet.
    void rowsNamedAsNumbered()
    {
        const Rows rows = {itemRow("B01"), itemRow("b01"), itemRow(""), itemRow("B03")};
        // Gaps stand for sheet rows that are not in the list. Index 1 is sheet row 6, and the
        // repeat it reports names row 4, so both numbers in a message go through the numbering
        // function.
        const QList<int> sheetRows = {4, 6, 9, 12};
        const auto cells = [&rows](int i) { return rows.at(i); };
        const auto number = [&sheetRows](int i) { return sheetRows.at(i); };
        const ImportResult result = runImport(*mainConnection(), itemSet(), 4, cells, number);
        QVERIFY2(result.done, qPrintable(result.failure));
        QCOMPARE(skippedText(result),
                 QStringList({"6: kode sama dengan baris 4", "9: kode kosong"}));

        QVERIFY(executeSql(QStringLiteral(
            "CREATE TRIGGER tolak BEFORE INSERT ON MASTERBARANG WHEN NEW.Kode = 'B03' "
            "BEGIN SELECT RAISE(ABORT, 'kode ditolak'); END")));
        // The first run stored B01 and B03. Left there, B03 would be skipped as already stored and
        // never reach the trigger.
        QVERIFY(executeSql(QStringLiteral("DELETE FROM MASTERBARANG")));
        const ImportResult refused = runImport(*mainConnection(), itemSet(), 4, cells, number);
        QVERIFY(!refused.done);
        // Index 3 is sheet row 12. Only the start is compared, since the driver may add its own
        // words after the trigger's text.
        QVERIFY2(refused.failure.startsWith(QLatin1String("baris 12: kode ditolak")),
                 qPrintable(refused.failure));
    }

    // The run's own transaction ends: the connection takes the next save.
    void transactionEndsEitherWay()
    {
        QVERIFY(executeSql(QStringLiteral(
            "CREATE TRIGGER tolak BEFORE INSERT ON MASTERBARANG WHEN NEW.Kode = 'B02' "
            "BEGIN SELECT RAISE(ABORT, 'kode ditolak'); END")));
        // B01 is inserted and then B02 is refused, so this run ends in a rollback; the next one
        // ends in a commit, and the third rolls back B03.
        QVERIFY(!run(itemSet(), {itemRow("B01"), itemRow("B02")}).done);
        QVERIFY(run(itemSet(), {itemRow("B01")}).done);
        QVERIFY(!run(itemSet(), {itemRow("B03"), itemRow("B02")}).done);
        Transaction next;
        // A transaction left open by one of the runs would keep this one from starting.
        QVERIFY(next.isActive());
        // B03 must be gone, and B01 is the one stored by the second run.
        QCOMPARE(storedCodes(Tbl::MASTERBARANG), QStringList{"B01"});
    }

    void emptyList()
    {
        const ImportResult result = run(itemSet(), {});
        // Having nothing to import is a success, and the message has no part about skipped rows.
        QVERIFY(result.done);
        QCOMPARE(result.stored, 0);
        QCOMPARE(importResultText(result), QStringLiteral("Imported\n0 baris disimpan."));
        QVERIFY(storedCodes(Tbl::MASTERBARANG).isEmpty());
    }

    // A sheet of thousands of rows finds stored and repeated codes as a short one does.
    void skipsAlikeWhateverTheLength_data()
    {
        QTest::addColumn<int>("filler");
        QTest::newRow("short") << 0;
        QTest::newRow("long") << 6000;
    }

    void skipsAlikeWhateverTheLength()
    {
        QFETCH(int, filler);
        // F00010 lies among the filler rows and B04 after them, so a stored code has to be found
        // both early and late in a long list.
        for (const char *kode : {"B04", "F00010"})
            QVERIFY(insertRow(Tbl::MASTERBARANG, {{"Kode", kode}, {"Nama", "Lama"}}));
        Rows rows;
        // Codes are padded to five digits: index 10 gives F00010, which is row 11.
        for (int i = 0; i < filler; ++i)
            rows << itemRow(QStringLiteral("F%1").arg(i, 5, 10, QLatin1Char('0')));
        rows << itemRow("B01") << itemRow("b01") << itemRow("B04");
        const ImportResult result = run(itemSet(), rows);
        QVERIFY2(result.done, qPrintable(result.failure));
        QStringList skipped;
        // The short list has no filler, so it never meets F00010.
        if (filler > 10)
            skipped << QStringLiteral("11: kode sudah ada");
        // With 6000 filler rows, B01 is row 6001, b01 is row 6002 and repeats it, and B04 is row
        // 6003.
        skipped << QStringLiteral("%1: kode sama dengan baris %2").arg(filler + 2).arg(filler + 1)
                << QStringLiteral("%1: kode sudah ada").arg(filler + 3);
        QCOMPARE(skippedText(result), skipped);
        // For the long list 6000 - 1 + 1 = 6000 rows are stored; for the short one only B01, so 1.
        QCOMPARE(result.stored, filler - (filler > 10 ? 1 : 0) + 1);
    }

    // A second run over the same list stores none of the rows again.
    void secondRun()
    {
        const Rows rows{itemRow("B01"), itemRow("B02")};
        QCOMPARE(run(itemSet(), rows).stored, 2);
        const ImportResult again = run(itemSet(), rows);
        QVERIFY(again.done);
        QCOMPARE(again.stored, 0);
        // Both rows are reported against the table and not against each other, because the codes
        // now come from the first run.
        QCOMPARE(skippedText(again), QStringList({"1: kode sudah ada", "2: kode sudah ada"}));
    }

    void resultText_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("skips");
        QTest::addColumn<QString>("text");
        QTest::newRow("all stored") << 5 << 0 << "Imported\n5 baris disimpan.";
        QTest::newRow("some skipped")
            << 2 << 2
            << "Imported\n2 baris disimpan.\n2 baris dilewati:\nbaris 3: kode kosong\n"
               "baris 4: kode kosong";
        // The message names at most ten skipped rows. With 2 stored rows the skipped ones start at
        // row 3, hence i + 2; of 13 skips, 10 are named and 3 are only counted.
        QString ten;
        for (int i = 1; i <= 10; ++i)
            ten += QStringLiteral("\nbaris %1: kode kosong").arg(i + 2);
        QTest::newRow("ten named") << 2 << 10 << "Imported\n2 baris disimpan.\n10 baris dilewati:"
                                                     + ten;
        QTest::newRow("the rest counted")
            << 2 << 13 << "Imported\n2 baris disimpan.\n13 baris dilewati:" + ten
                              + "\n... dan 3 baris lainnya";
    }

    void resultText()
    {
        QFETCH(int, stored);
        QFETCH(int, skips);
        // The result is filled by hand, so only the wording is tested and the database plays no
        // part.
        ImportResult result;
        result.done = true;
        result.stored = stored;
        for (int i = 0; i < skips; ++i)
            result.skipped.append({stored + i + 1, QStringLiteral("kode kosong")});
        QTEST(importResultText(result), "text");
    }

    // One run with every kind of skipped row, and the end message that lists them.
    void messageOfARun()
    {
        // The same rows as "each reason" above, here followed through to the text the user reads:
        // rows 1 and 4 are stored and the other four are listed in order.
        QVERIFY(insertRow(Tbl::MASTERBARANG, {{"Kode", "B04"}}));
        const ImportResult result =
            run(itemSet(), {itemRow("B01"), itemRow("b01"), itemRow("B02", QString(251, 'x')),
                            itemRow("  B03 "), itemRow(""), itemRow("B04")});
        QCOMPARE(importResultText(result),
                 QStringLiteral("Imported\n2 baris disimpan.\n4 baris dilewati:\n"
                                "baris 2: kode sama dengan baris 1\n"
                                "baris 3: isian Judul lebih dari 250 karakter\n"
                                "baris 5: kode kosong\nbaris 6: kode sudah ada"));
    }
};

// The class is declared in a .cpp file, so the moc file has to be included after it, or the parts
// that Q_OBJECT declares would have no definition.
QTEST_MAIN(TestImportRun)
#include "tst_importrun.moc"
