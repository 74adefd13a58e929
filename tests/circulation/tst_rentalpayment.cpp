/*
 * Feeds price lists, a payment mode and typed cash into HitungPembayaran and compares the fields
 * and amounts it returns. Each case is a row of a function ending in _data, and Qt Test runs the
 * slot of the same base name once per row, so the QFETCH names and types must match the columns
 * declared there. Input that can be computed goes through fields(); an empty basket, refused cash
 * text and amounts out of range have slots of their own, because there the flags differ. The class
 * keeps no state, so the rows do not depend on their order.
 */
#include "base/TextValues.h"
#include "circulation/RentalPayment.h"

#include <QtTest>

// The payment frame as the basket, the mode and the typed cash give it.
class TestRentalPayment : public QObject
{
    Q_OBJECT

private slots:
    void fields_data()
    {
        QTest::addColumn<QStringList>("prices");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("shown"); // cash, credit, change: 1 shown, 0 hidden
        QTest::addColumn<bool>("clearCash");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("change");

        // The two prices add up to 35000, the total the rows with this list expect. In the first
        // row 50000 - 35000 leaves 15000 of change.
        const QStringList two{"15000", "20000"};
        QTest::newRow("cash with change") << two << "TUNAI" << "50000" << "35000" << "101"
                                          << false << "" << "15000";
        // In the TUNAI mode missing cash is a negative change and not a debt: 30000 - 35000 gives
        // -5000, and the credit field stays hidden and empty.
        QTest::newRow("cash short") << two << "TUNAI" << "30000" << "35000" << "101" << false
                                    << "" << "-5000";
        QTest::newRow("cash box empty") << two << "TUNAI" << "" << "35000" << "101" << false
                                        << "" << "-35000";
        // A dot followed by one digit is a decimal point, so 50000.5 - 35000 is 15000.5. The
        // grouped "50.000" is refused in refusedCashComputesNothing.
        QTest::newRow("decimal cash") << two << "TUNAI" << "50000.5" << "35000" << "101"
                                      << false << "" << "15000.5";
        QTest::newRow("cash with blanks") << two << "TUNAI" << "  50000 " << "35000" << "101"
                                          << false << "" << "15000";
        // The cash box is emptied on credit, so what it held counts for nothing.
        QTest::newRow("credit ignores grouped cash") << two << "KREDIT" << "50.000" << "35000"
                                                     << "010" << true << "35000" << "";
        QTest::newRow("credit") << two << "KREDIT" << "10000" << "35000" << "010" << true
                                << "35000" << "";
        QTest::newRow("credit lower case") << two << "kredit" << "" << "35000" << "010" << true
                                           << "35000" << "";
        // Case does not matter in the mode, but a blank does: "KREDIT " matches no mode, so all
        // three fields are hidden while the cash box is still emptied and the total still given.
        QTest::newRow("mode with a blank") << two << "KREDIT " << "10000" << "35000" << "000"
                                           << true << "" << "";
        QTest::newRow("empty mode") << two << "" << "10000" << "35000" << "000" << true << ""
                                    << "";
        QTest::newRow("part cash") << two << "TUNAI+KREDIT" << "10000" << "35000" << "110"
                                   << false << "25000" << "";
        // A debt paid in full shows "0" and not an empty field, since the credit field stays
        // visible in this mode.
        QTest::newRow("part cash equal") << two << "tunai+kredit" << "35000" << "35000" << "110"
                                         << false << "0" << "";
        // Cash above the total is change, and nothing is owed.
        QTest::newRow("part cash above total") << two << "TUNAI+KREDIT" << "40000" << "35000"
                                               << "111" << false << "0" << "5000";
        // Each price is rounded before the sum: 1000.5 becomes 1000 twice, which makes 2000.
        // Summing first would give 2001, and rounding halves up would give 2002.
        QTest::newRow("halves to even per row") << QStringList{"1000.5", "1000.5"} << "TUNAI"
                                                << "2000" << "2000" << "101" << false << ""
                                                << "0";
        // Negative cash raises the debt: 35000 - (-5000) is 40000.
        QTest::newRow("negative cash") << two << "TUNAI+KREDIT" << "-5000" << "35000" << "110"
                                       << false << "40000" << "";
    }

    void fields()
    {
        QFETCH(QStringList, prices);
        QFETCH(QString, mode);
        QFETCH(QString, cash);
        QFETCH(QString, total);
        QFETCH(QString, shown);
        QFETCH(bool, clearCash);
        QFETCH(QString, credit);
        QFETCH(QString, change);

        const PaymentFields fields = HitungPembayaran(prices, mode, cash);
        QVERIFY(fields.frameShown);
        QVERIFY(fields.computed);
        QVERIFY(!fields.modeToCash);
        QCOMPARE(fields.total, total);
        // A bool converts to 1 or 0, so the three flags join into one text such as "101", and a
        // mismatch shows all of them at once.
        const QString visible = QString::number(fields.cashShown)
                                + QString::number(fields.creditShown)
                                + QString::number(fields.changeShown);
        QCOMPARE(visible, shown);
        QCOMPARE(fields.clearCash, clearCash);
        QCOMPARE(fields.credit, credit);
        QCOMPARE(fields.change, change);
        // The save books the numbers the fields show; a cash box emptied took nothing.
        QCOMPARE(fields.amounts.tunai, clearCash ? 0.0 : Val(cash));
        // The amounts keep the sign of the text: for "cash short" kembali must be -5000 as a
        // number too.
        QCOMPARE(fields.amounts.kembali, Val(change));
        QCOMPARE(fields.amounts.piutang, Val(credit));
    }

    void emptyBasketHidesTheFrameAndPutsTheModeBack()
    {
        // Cash and a credit mode are passed on purpose: without prices neither counts, and the
        // texts come back empty rather than "0".
        const PaymentFields fields = HitungPembayaran({}, "KREDIT", "5000");
        QVERIFY(!fields.frameShown);
        QVERIFY(fields.modeToCash);
        QVERIFY(fields.clearCash);
        QVERIFY(fields.total.isEmpty());
        QVERIFY(fields.credit.isEmpty());
        QVERIFY(fields.change.isEmpty());
    }

    // Out of range, nothing is shown that was not computed, and the save refuses it.
    void outOfRangeLeavesTheFieldsEmpty_data()
    {
        QTest::addColumn<QStringList>("prices");
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("total"); // the basket's, whatever the cash
        // 9E999 is beyond the range of a double, while 1E17 and -3E9 below are ordinary doubles
        // that are refused all the same.
        QTest::newRow("cash 9E999") << QStringList{"15000"} << "9E999" << "15000";
        QTest::newRow("cash 1E17") << QStringList{"35000"} << "1E17" << "35000";
        QTest::newRow("cash -3E9") << QStringList{"35000"} << "-3E9" << "35000";
        // Each price fits a signed 32-bit number, whose limit is 2147483647, but their sum of
        // 4000000000 does not. Here the total itself cannot be given, so it is empty as well.
        QTest::newRow("total above 32 bits") << QStringList{"2000000000", "2000000000"} << "0"
                                             << "";
        QTest::newRow("price 9E999") << QStringList{"9E999"} << "0" << "";
    }

    // Grouped or huge cash would read as another amount: no change or debt is shown, while
    // the basket's total stays for the cashier to charge.
    void refusedCashComputesNothing_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("cash");
        QTest::newRow("comma") << "TUNAI" << "50,000";
        QTest::newRow("dot") << "TUNAI" << "50.000";
        QTest::newRow("millions") << "TUNAI" << "1.250.000";
        QTest::newRow("part cash, dot") << "TUNAI+KREDIT" << "25.000";
        QTest::newRow("part cash, comma") << "TUNAI+KREDIT" << "25,000";
        QTest::newRow("too large") << "TUNAI" << "1e19";
    }

    void refusedCashComputesNothing()
    {
        QFETCH(QString, mode);
        QFETCH(QString, cash);
        // The frame stays visible and the typed text stays in the cash box, as clearCash is false.
        // This differs from the credit mode, which empties the box and therefore accepts "50.000"
        // in fields().
        const PaymentFields fields = HitungPembayaran({"15000", "20000"}, mode, cash);
        QVERIFY(fields.frameShown);
        QVERIFY(!fields.computed);
        QVERIFY(!fields.clearCash);
        QCOMPARE(fields.total, QStringLiteral("35000"));
        QVERIFY(fields.change.isEmpty());
        QVERIFY(fields.credit.isEmpty());
    }

    void outOfRangeLeavesTheFieldsEmpty()
    {
        QFETCH(QStringList, prices);
        QFETCH(QString, cash);
        QFETCH(QString, total);
        const PaymentFields fields = HitungPembayaran(prices, "TUNAI", cash);
        QVERIFY(fields.frameShown);
        QVERIFY(!fields.computed);
        QCOMPARE(fields.total, total);
        QVERIFY(fields.change.isEmpty());
        QVERIFY(fields.credit.isEmpty());
    }
};

// Only a core application is created, as the calculation needs no window or font. The .moc include
// has to follow because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestRentalPayment)
#include "tst_rentalpayment.moc"
