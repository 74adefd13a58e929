/*
 * Checks the rules that turn a brand, an edition and an operator's rights into ribbon tabs and
 * buttons, with no window open. The brand picks a layout, and menuButtons() combines the layout
 * with the edition and a rights row into an ordered list of buttons. Rights are made by hand with
 * rightsOf() or a hash until the last two tests, which store them in a temporary database and get
 * them back through readRights(). Each test builds what it needs, so none depends on another
 * having run.
 */
#include "Fixtures.h"
#include "TempDatabase.h"

#include "frames/ProgramState.h"
#include "app/RibbonMenu.h"
#include "data/Names.h"
#include "data/Rights.h"
#include "data/RecordSet.h"
#include "data/Schema.h"

#include <QtTest>

namespace {

// Builds a rights row in which the named columns are "True" and all others are absent. Names are
// put in lower case, as "DataSewa" to "datasewa", because the menu looks rights up that way. An
// empty list still gives a row, which differs from having no row at all.
RightsRow rightsOf(const QStringList &grantedColumns)
{
    QHash<QString, QVariant> row;
    for (const QString &column : grantedColumns)
        row.insert(column.toLower(), QStringLiteral("True"));
    return row;
}

// Collects captions in the order of the buttons, for one category or, when none is given, for all.
// The order is kept on purpose, since the tests check it.
QStringList captions(const QVector<MenuButton> &buttons, const QString &category = {})
{
    QStringList list;
    for (const MenuButton &b : buttons) {
        if (category.isEmpty() || b.category == category)
            list << b.caption;
    }
    return list;
}

} // namespace

class TestRibbonMenu : public QObject
{
    Q_OBJECT

private slots:
    // The brand is compared without regard to case but is not trimmed: "PALVESSA" gives the full
    // layout, while "palvessa " with its blank falls back to the rental one.
    void layoutByBrand_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<bool>("full");
        QTest::newRow("kelvamorisan") << "kelvamorisan" << false;
        QTest::newRow("palvessa") << "palvessa" << true;
        QTest::newRow("PALVESSA") << "PALVESSA" << true;
        QTest::newRow("palvessa with blank") << "palvessa " << false;
    }

    void layoutByBrand()
    {
        QFETCH(QString, brand);
        QFETCH(bool, full);
        QCOMPARE(layoutForBrand(brand) == MenuLayout::Full, full);
    }

    // The blanks around the rental captions belong to the text and are compared as well.
    void tabs()
    {
        const auto rental = menuTabs(MenuLayout::Rental);
        QCOMPARE(rental.size(), 2);
        QCOMPARE(rental.at(0).caption, QStringLiteral("   MENU   "));
        QCOMPARE(rental.at(1).caption, QStringLiteral("    >   "));
        QStringList full;
        for (const MenuTab &t : menuTabs(MenuLayout::Full))
            full << t.caption;
        QCOMPARE(full, (QStringList{"MASTER", "TRANSAKSI", "BACKOFFICE", "About"}));
    }

    // The columns menu and second hold the captions expected in categories "1" and "2". Password
    // and settings go to the second, the other rights to the first.
    void rentalButtons_data()
    {
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<QStringList>("menu");
        QTest::addColumn<QStringList>("second");
        QTest::newRow("items and cash") << QStringList{"Barang", "Kas"}
                                        << QStringList{"   VIDAVA   ", "     KAS     "}
                                        << QStringList{};
        QTest::newRow("every right")
            << QStringList{"Barang", "Pelanggan", "Sewa", "Kembali", "DataSewa", "Kas",
                           "Piutang", "psw", "Pengaturan"}
            << QStringList{"   VIDAVA   ", " PELANGGAN ", "  PENYEWAAN  ", " PENGEMBALIAN ",
                           "   DATA SEWA   ", "     KAS     ", "   PIUTANG   "}
            << QStringList{" PASSWORD ", "PENGATURAN"};
        // The menu fixes the order, not the rights: Sewa is named before Barang here, yet "
        // VIDAVA   " comes first.
        QTest::newRow("order of rights given does not matter")
            << QStringList{"Pengaturan", "Sewa", "Barang"}
            << QStringList{"   VIDAVA   ", "  PENYEWAAN  "} << QStringList{"PENGATURAN"};
        QTest::newRow("no rights") << QStringList{} << QStringList{} << QStringList{};
    }

    void rentalButtons()
    {
        QFETCH(QStringList, rights);
        QFETCH(QStringList, menu);
        QFETCH(QStringList, second);
        const auto buttons = menuButtons(MenuLayout::Rental, QStringLiteral("umum"),
                                         rightsOf(rights));
        QCOMPARE(captions(buttons, QStringLiteral("1")), menu);
        QCOMPARE(captions(buttons, QStringLiteral("2")), second);
    }

    // Keys and pictures are compared by position, so a button that moves breaks both lists. The
    // key need not equal the name of the right: "psw" gives the key "password", with picture 19.
    void keysAndPictures()
    {
        const auto all = menuButtons(MenuLayout::Rental, QStringLiteral("umum"),
                                     rightsOf({"Barang", "Pelanggan", "Sewa", "Kembali",
                                               "DataSewa", "Kas", "Piutang", "psw",
                                               "Pengaturan"}));
        QStringList keys;
        QList<int> pictures;
        for (const MenuButton &b : all) {
            keys << b.key;
            pictures << b.picture;
        }
        QCOMPARE(keys, (QStringList{"barang", "pelanggan", "sewa", "kembali", "datasewa", "kas",
                                    "piutang", "password", "pengaturan"}));
        QCOMPARE(pictures, (QList<int>{7, 29, 23, 24, 25, 15, 13, 19, 20}));
    }

    // The edition decides who the borrowers are: umum has PELANGGAN, sekolah has SISWA and GURU,
    // universitas has MAHASISWA and DOSEN. BUKU and STAFF are in all three, and the case of the
    // edition does not matter.
    void fullButtonsByEdition_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QStringList>("master");
        const QStringList rights = {"Barang", "Siswa", "Guru", "Mahasiswa", "Dosen",
                                    "Pelanggan", "Staff"};
        QTest::newRow("umum") << "umum"
                              << QStringList{"   BUKU   ", "   PELANGGAN   ", "  STAFF  "};
        QTest::newRow("sekolah") << "sekolah"
                                 << QStringList{"   BUKU   ", "   SISWA   ", "   GURU   ",
                                                "  STAFF  "};
        QTest::newRow("SEKOLAH") << "SEKOLAH"
                                 << QStringList{"   BUKU   ", "   SISWA   ", "   GURU   ",
                                                "  STAFF  "};
        QTest::newRow("universitas") << "universitas"
                                     << QStringList{"   BUKU   ", "MAHASISWA", "  DOSEN  ",
                                                    "  STAFF  "};
    }

    void fullButtonsByEdition()
    {
        QFETCH(QString, edition);
        QFETCH(QStringList, master);
        // All seven rights are granted for every edition, so a button that is missing was left out
        // by the edition and not by the rights.
        const auto buttons = menuButtons(MenuLayout::Full, edition,
                                         rightsOf({"Barang", "Siswa", "Guru", "Mahasiswa",
                                                   "Dosen", "Pelanggan", "Staff"}));
        QCOMPARE(captions(buttons, QStringLiteral("1")), master);
        // The about button needs no right.
        QCOMPARE(buttons.last().key, QStringLiteral("about"));
        QCOMPARE(buttons.last().picture, qint16(30));
    }

    void fullLayoutOtherTabs()
    {
        // Piutang is granted along with the rest, so that its absence below comes from the layout.
        const auto buttons = menuButtons(
            MenuLayout::Full, QStringLiteral("umum"),
            rightsOf({"Sewa", "Kembali", "DataSewa", "Katalog", "Presensi", "Kas", "Laporan",
                      "BackOffice", "psw", "Pengaturan", "Piutang"}));
        QCOMPARE(captions(buttons, QStringLiteral("2")),
                 (QStringList{"PEMINJAMAN", "PENGEMBALIAN", "DATA PINJAM", " KATALOG ",
                              " PRESENSI "}));
        QCOMPARE(captions(buttons, QStringLiteral("3")),
                 (QStringList{"   KAS   ", " LAPORAN ", "BACKOFFICE", " PASSWORD ",
                              "PENGATURAN"}));
        // All buttons are searched, because the comparisons above look at categories "2" and "3"
        // and would miss one placed elsewhere.
        for (const MenuButton &b : buttons)
            QVERIFY(b.key != QLatin1String("piutang")); // no receivables in this layout
    }

    // Refusals of four kinds, "False", null, an empty string and an absent column, stand beside
    // one grant in lower case. One button must remain.
    void onlyTrueGrants()
    {
        QHash<QString, QVariant> row;
        row.insert(QStringLiteral("barang"), QStringLiteral("False"));
        row.insert(QStringLiteral("kas"), QVariant());
        row.insert(QStringLiteral("sewa"), QString());
        row.insert(QStringLiteral("kembali"), QStringLiteral("true"));
        const auto buttons = menuButtons(MenuLayout::Rental, QStringLiteral("umum"), row);
        QCOMPARE(captions(buttons), QStringList{" PENGEMBALIAN "});
        // No row at all, as for an unknown operator, gives no buttons in this layout.
        QVERIFY(menuButtons(MenuLayout::Rental, QStringLiteral("umum"), std::nullopt).isEmpty());
    }

    // Two forms grant a right: the word true in any case, with no blanks around it, and a number
    // other than zero, which may have blanks. So "  -1 " is read as -1 and grants, while " True"
    // does not.
    void grantedAsBooleanConversion_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("granted");
        QTest::newRow("True") << QVariant(QStringLiteral("True")) << true;
        QTest::newRow("true") << QVariant(QStringLiteral("true")) << true;
        QTest::newRow("TRUE") << QVariant(QStringLiteral("TRUE")) << true;
        QTest::newRow("tRuE") << QVariant(QStringLiteral("tRuE")) << true;
        QTest::newRow("False") << QVariant(QStringLiteral("False")) << false;
        QTest::newRow("FALSE") << QVariant(QStringLiteral("FALSE")) << false;
        QTest::newRow("1") << QVariant(QStringLiteral("1")) << true;
        QTest::newRow("-1") << QVariant(QStringLiteral("-1")) << true;
        QTest::newRow("+1") << QVariant(QStringLiteral("+1")) << true;
        QTest::newRow("2.5") << QVariant(QStringLiteral("2.5")) << true;
        QTest::newRow(".5") << QVariant(QStringLiteral(".5")) << true;
        QTest::newRow("1e3") << QVariant(QStringLiteral("1e3")) << true;
        QTest::newRow("0") << QVariant(QStringLiteral("0")) << false;
        QTest::newRow("-0") << QVariant(QStringLiteral("-0")) << false;
        QTest::newRow("0.0") << QVariant(QStringLiteral("0.0")) << false;
        // An exponent does not change zero: 0e5 is still 0 and refuses.
        QTest::newRow("0e5") << QVariant(QStringLiteral("0e5")) << false;
        QTest::newRow("number with blanks") << QVariant(QStringLiteral("  -1 ")) << true;
        QTest::newRow("zero with blanks") << QVariant(QStringLiteral(" 0 ")) << false;
        QTest::newRow("word with blank before") << QVariant(QStringLiteral(" True")) << false;
        QTest::newRow("word with blank after") << QVariant(QStringLiteral("True ")) << false;
        QTest::newRow("empty") << QVariant(QString()) << false;
        QTest::newRow("blanks") << QVariant(QStringLiteral("   ")) << false;
        QTest::newRow("null") << QVariant() << false;
        QTest::newRow("yes") << QVariant(QStringLiteral("yes")) << false;
        QTest::newRow("abc") << QVariant(QStringLiteral("abc")) << false;
        // The whole text has to be a number; a leading digit is not enough, and neither are digits
        // with a blank between them.
        QTest::newRow("number then text") << QVariant(QStringLiteral("1x")) << false;
        QTest::newRow("grouped") << QVariant(QStringLiteral("1 000")) << false;
        QTest::newRow("sign alone") << QVariant(QStringLiteral("-")) << false;
        QTest::newRow("exponent without digits") << QVariant(QStringLiteral("1e")) << false;
        // 1e400 is beyond the range of a double, about 1.8e308, and is refused instead of counting
        // as a very large number.
        QTest::newRow("out of range") << QVariant(QStringLiteral("1e400")) << false;
        // Blanks may surround a number, but a tab is not taken as one.
        QTest::newRow("tab before number") << QVariant(QStringLiteral("\t1")) << false;
        // Some number parsers accept this word as infinity; here it grants nothing.
        QTest::newRow("inf") << QVariant(QStringLiteral("inf")) << false;
        QTest::newRow("integer value") << QVariant(-1) << true;
        QTest::newRow("integer zero") << QVariant(0) << false;
    }

    // Checks each stored value in three ways: directly, as text, and through a menu button, so
    // that the ribbon cannot drift from isGranted().
    void grantedAsBooleanConversion()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, granted);
        QCOMPARE(isGranted(stored), granted);
        // An integer must give the same answer as its text, so -1 and "-1" both grant. Null is
        // left out, as its text is just the empty string, which has a case of its own.
        if (!stored.isNull())
            QCOMPARE(isGranted(stored.toString()), granted);
        // The ribbon grants by the same rule.
        QHash<QString, QVariant> row;
        // A single right is set, so the menu is either the one cash button or empty.
        row.insert(QStringLiteral("kas"), stored);
        const auto buttons = menuButtons(MenuLayout::Rental, QStringLiteral("umum"), row);
        QCOMPARE(captions(buttons), granted ? QStringList{"     KAS     "} : QStringList{});
    }

    // Rights written as numbers, as another editor of the table may leave them.
    void numericRightsReadFromTheTable()
    {
        // There is no init() in this class, so the database is made here and goes when the test
        // returns.
        TempDatabase temp;
        QVERIFY(temp.open());
        CreateSchemaTables();
        AddSchemaColumns();
        // "-1", "1" and " 2 " grant; "0" is zero and "no" is no number, so both refuse. That
        // leaves three of the five buttons, in menu order.
        QVERIFY(grantRights(QStringLiteral("Ani"),
                            {{Col::Barang, "-1"}, {"Kas", "1"}, {"Sewa", "0"},
                             {Col::Kembali, " 2 "}, {Col::Piutang, "no"}}));
        QCOMPARE(captions(menuButtons(MenuLayout::Rental, QStringLiteral("umum"),
                                      readRights(QStringLiteral("Ani")).found)),
                 (QStringList{"   VIDAVA   ", " PENGEMBALIAN ", "     KAS     "}));
    }

    void rightsAreReadFromTheOperatorsRow()
    {
        TempDatabase temp;
        QVERIFY(temp.open());
        CreateSchemaTables();
        AddSchemaColumns();
        QVERIFY(grantRights(QStringLiteral("Ani"),
                            {{Col::Barang, "True"}, {"Kas", "True"}, {"Sewa", "False"}}));
        // Stored as "Ani" and asked for as "ANI": the operator's name is found without regard to
        // case.
        const RightsRow rights = readRights(QStringLiteral("ANI")).found;
        QVERIFY(rights.has_value());
        QCOMPARE(captions(menuButtons(MenuLayout::Rental, QStringLiteral("umum"), rights)),
                 (QStringList{"   VIDAVA   ", "     KAS     "}));
        // No such operator is no row and no failure.
        for (const QString &name : {QStringLiteral("Budi"), QString()}) {
            // An absent operator has to stay distinct from a failed read: found is empty, but
            // failed() is false. An empty name is treated the same way.
            const auto none = readRights(name);
            QVERIFY(!none.found.has_value());
            QVERIFY(!none.failed());
        }
    }
};

// TestRibbonMenu is declared in a source file, so its meta-object code has to be included after
// it.
QTEST_MAIN(TestRibbonMenu)
#include "tst_ribbonmenu.moc"
