/*
 * Prints the receivables list from rows placed in a table and checks single lines of the recorded
 * sheet by their index.
 */
#include "MoneySheets.h"

#include "money/ReceivablesPrintout.h"
#include "ui/Fonts.h"

#include <QtTest>

class TestReceivablesPrintout : public QObject
{
    Q_OBJECT

private:
    MoneySheetDesk m_desk;

    QStringList layout(int page) const { return receivablesSheetLayout(*m_desk.recorder, page); }

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void init() { QVERIFY(m_desk.open(receivableListHeadings())); }
    void cleanup() { m_desk.close(); }

    // With every customer chosen there are no further customer details, yet the three " - "
    // separators stay on the line.
    void everyCustomerLeavesTheSeparators()
    {
        m_desk.rows.setRows({receivableListedRow(1)});
        printReceivables(receivablesView(&m_desk.rows, QStringLiteral("SEMUA")));
        QCOMPARE(layout(0).value(9), QStringLiteral("2:Pelanggan|25:SEMUA -  -  - "));
    }

    void aLongNamePushesTheAmountsToTheNextLine()
    {
        // From column 80, 30 characters reach column 110.
        const QString name = QStringLiteral("Perusahaan Gas Industri Jaya Abadi");
        // The name has 34 characters, so from column 80 it runs to 114, past the amounts at 110.
        // The second row shows that the following lines move down by one.
        m_desk.rows.setRows({receivableListedRow(1, name), receivableListedRow(2)});
        printReceivables(receivablesView(&m_desk.rows));
        const QStringList lines = layout(0);
        QCOMPARE(lines.value(13), QStringLiteral("2: 1 |6:PJL-0001|35:01-12-2026|50:31-12-2026"
                                                 "|65:P001|80:")
                                      + name);
        // The displaced amounts keep their own columns, 110 and 140.
        QCOMPARE(lines.value(14), QStringLiteral("110:1,000|140:1,000"));
        QCOMPARE(lines.value(15), receivablesSheetRow(2));
    }
};

QTEST_MAIN(TestReceivablesPrintout)
#include "tst_receivablesprintout.moc"
