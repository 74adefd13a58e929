/*
 * Checks that refillFilterCombo swaps the entries of an editable combo box and sets its text while
 * telling listeners as little as possible. Each test builds its own combo, gives it the starting
 * entry through makeFilter, refills it, then compares the entries read back, the text, the index
 * and the signals counted by spies. The spies are made after the starting state is set, so they
 * count only what follows. Later tests refill twice, browse by keyboard and load a very long list.
 */
#include "ui/FilterCombo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QString All = QStringLiteral("SEMUA");

QStringList entriesOf(const QComboBox &combo)
{
    QStringList entries;
    for (int i = 0; i < combo.count(); ++i)
        entries << combo.itemText(i);
    return entries;
}

// An editable filter combo as the list windows make it, "SEMUA" put in at first.
void makeFilter(QComboBox &combo)
{
    combo.setEditable(true);
    combo.setInsertPolicy(QComboBox::NoInsert);
    combo.setCompleter(nullptr);
    // The first entry added to an empty combo becomes current, so each test starts at index 0 with
    // "SEMUA" as its text.
    combo.addItem(All);
}

} // namespace

class TestFilterCombo : public QObject
{
    Q_OBJECT
private slots:
    void refill_data();
    void refill();
    void refillAgainReplacesTheEntries();
    void entriesCanBeChosenAfterwards();
    void longListStaysWhole();
};

// Qt Test runs this once before refill, which then runs once for each row.
void TestFilterCombo::refill_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("changes"); // what editTextChanged told
    const QStringList codes{All, QStringLiteral("P001"), QStringLiteral("P002")};
    QTest::newRow("same text, no change") << All << codes << All << QStringList();
    QTest::newRow("typed text kept") << QStringLiteral("P00") << codes << QStringLiteral("P00")
                                     << QStringList();
    QTest::newRow("typed text replaced")
        << QStringLiteral("P00") << codes << All << QStringList{All};
    QTest::newRow("text not among the entries")
        << All << codes << QStringLiteral("Z9") << QStringList{QStringLiteral("Z9")};
    QTest::newRow("no entries") << All << QStringList() << All << QStringList();
    QTest::newRow("no entries, text emptied") << All << QStringList() << QString()
                                              << QStringList{QString()};
}

void TestFilterCombo::refill()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, entries);
    QFETCH(QString, text);
    QFETCH(QStringList, changes);
    QComboBox combo;
    makeFilter(combo);
    // Set before the spies exist, so the change from "SEMUA" to "P00" is not counted as one of the
    // refill's.
    combo.setEditText(typed);
    QSignalSpy edits(&combo, &QComboBox::editTextChanged);
    QSignalSpy indexes(&combo, &QComboBox::currentIndexChanged);
    QSignalSpy activations(&combo, &QComboBox::activated);
    refillFilterCombo(&combo, entries, text);
    QCOMPARE(entriesOf(combo), entries);
    QCOMPARE(combo.currentText(), text);
    // The index does not follow the text: with "Z9" as text and three entries it is still 0, the
    // first entry.
    QCOMPARE(combo.currentIndex(), entries.isEmpty() ? -1 : 0);
    QStringList told;
    for (const QList<QVariant> &args : edits)
        told << args.at(0).toString();
    QCOMPARE(told, changes);
    // Holds even for the rows without entries, where the index goes from 0 to -1.
    QCOMPARE(indexes.count(), 0);
    QCOMPARE(activations.count(), 0);
}

void TestFilterCombo::refillAgainReplacesTheEntries()
{
    QComboBox combo;
    makeFilter(combo);
    refillFilterCombo(&combo, {All, QStringLiteral("A"), QStringLiteral("B")}, All);
    combo.setEditText(QStringLiteral("B"));
    QSignalSpy edits(&combo, &QComboBox::editTextChanged);
    // "B" is no longer an entry but is already the text, so it stays and no edit is told.
    refillFilterCombo(&combo, {All, QStringLiteral("C")}, QStringLiteral("B"));
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    QCOMPARE(entriesOf(combo), (QStringList{All, QStringLiteral("C")}));
    QCOMPARE(combo.currentText(), QStringLiteral("B"));
    QCOMPARE(edits.count(), 0);
    QCOMPARE(combo.findText(QStringLiteral("C")), 1);
    QCOMPARE(combo.findText(QStringLiteral("A")), -1);
    // What a window adds afterwards goes after the entries.
    combo.addItem(QStringLiteral("D"));
    QCOMPARE(entriesOf(combo), (QStringList{All, QStringLiteral("C"), QStringLiteral("D")}));
}

void TestFilterCombo::entriesCanBeChosenAfterwards()
{
    QWidget window;
    auto *combo = new QComboBox(&window);
    makeFilter(*combo);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    refillFilterCombo(combo, {All, QStringLiteral("P001"), QStringLiteral("P002")}, All);
    QSignalSpy edits(combo, &QComboBox::editTextChanged);
    QSignalSpy activations(combo, &QComboBox::activated);
    // Down arrow moves to the next entry, as a user browses the filter.
    combo->setFocus();
    // Lands on "P001" only because the refill left index 0; from -1 the key would go to "SEMUA".
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), QStringLiteral("P001"));
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(edits.count(), 1);
    QCOMPARE(activations.count(), 1);
    // Typing over the choice is free text again.
    combo->lineEdit()->selectAll();
    // With the whole text selected, the key replaces "P001" instead of adding to it.
    QTest::keyClicks(combo, QStringLiteral("X"));
    QCOMPARE(combo->currentText(), QStringLiteral("X"));
}

void TestFilterCombo::longListStaysWhole()
{
    QComboBox combo;
    makeFilter(combo);
    QStringList codes{All};
    // Numbers are padded to six digits, and "SEMUA" takes index 0, so each code's number is its
    // index: 54321 gives "PLG054321" at 54321.
    for (int i = 1; i <= 100000; ++i)
        codes << QStringLiteral("PLG%1").arg(i, 6, 10, QLatin1Char('0'));
    refillFilterCombo(&combo, codes, All);
    QCOMPARE(combo.count(), codes.size());
    QCOMPARE(combo.itemText(100000), QStringLiteral("PLG100000"));
    QCOMPARE(combo.findText(QStringLiteral("PLG054321")), 54321);
    QCOMPARE(combo.currentText(), All);
}

QTEST_MAIN(TestFilterCombo)
#include "tst_filtercombo.moc"
