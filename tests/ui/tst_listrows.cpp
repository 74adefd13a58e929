#include "ui/ListRows.h"

#include <QHeaderView>
#include <QTableView>
#include <QtTest>

#include <limits>

// The compact cell store under every list: what goes in comes out, whatever the text.
class TestListRows : public QObject
{
    Q_OBJECT

private slots:
    void cellsComeBackAsStored_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QStringLiteral("Tabung Oksigen 6m3");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks kept") << QStringLiteral("  A1  ");
        QTest::newRow("accents") << QStringLiteral("José Müller, Jl. Çendana");
        QTest::newRow("outside the basic plane") << QStringLiteral("Toko \U0001F642 Gas");
        QTest::newRow("line breaks") << QStringLiteral("baris 1\r\nbaris 2");
        QTest::newRow("long") << QString(70000, QLatin1Char('x'));
    }

    void cellsComeBackAsStored()
    {
        QFETCH(QString, text);
        CompactRows rows(3);
        for (int r = 0; r < 2; ++r) {
            rows.addCell(QString::number(r + 1));
            rows.addCell(text);
            rows.addCell(QStringLiteral("ujung"));
        }
        QCOMPARE(rows.rowCount(), 2);
        for (int r = 0; r < 2; ++r) {
            QCOMPARE(rows.cell(r, 0), QString::number(r + 1));
            QCOMPARE(rows.cell(r, 1), text);
            QCOMPARE(rows.cell(r, 2), QStringLiteral("ujung"));
        }
        QCOMPARE(rows.cell(2, 0), QString());
        QCOMPARE(rows.cell(0, 3), QString());
    }

    // Cells of every size one after the other, so that many fill their block exactly, end
    // just past it or take several blocks, in ASCII and in characters of two bytes.
    void cellsComeBackAcrossBlocks()
    {
        QStringList texts;
        const QList<int> sizes{0, 1, 65535, 65536, 65537, 1, 0, 131072, 0, 7, 200000, 3};
        for (const int size : sizes)
            texts << QString(size, QLatin1Char('a' + texts.size() % 26));
        // Fits as UTF-16 after its neighbour but not as UTF-8, and is larger than a block.
        texts << QString(40000, QChar(0xe9)) << QStringLiteral("sesudah");
        texts << QString(30000, QChar(0xe9)) << QString(30000, QChar(0xe9));
        for (int i = 0; i < 40000; ++i)
            texts << QStringLiteral("Tabung %1 ").arg(i) + QString(i % 37, QChar(0x1F4));
        CompactRows rows(3);
        for (const QString &text : texts)
            rows.addCell(text);
        while (rows.rowCount() * 3 < texts.size())
            rows.addCell(QString());
        for (int i = 0; i < texts.size(); ++i)
            if (rows.cell(i / 3, i % 3) != texts.at(i))
                QFAIL(qPrintable(QStringLiteral("cell %1 of %2 characters differs")
                                     .arg(i)
                                     .arg(texts.at(i).size())));
        QVERIFY(!rows.cell(0, 0).isNull()); // an empty cell is an empty text, not none
    }

    // Each length around the one a row keeps in a byte, in every column, read cell after
    // cell, backwards, column by column and within the row still being added.
    void cellsComeBackInAnyOrder_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QList<int>>("sizes");
        QTest::newRow("one column") << 1 << QList<int>{0, 254, 255, 256, 1, 65536, 3};
        QTest::newRow("lengths of a byte and over")
            << 4 << QList<int>{254, 255, 256, 0, 255, 1, 70000, 2, 0, 0, 65535, 300};
        QTest::newRow("long cells first") << 3 << QList<int>{1000, 254, 9, 255, 255, 255};
        // The first row sets a cell against the end of the first block.
        QTest::newRow("a middle cell starts the next block") << 3 << QList<int>{65530, 7, 1};
        QTest::newRow("the last cell starts the next block") << 3 << QList<int>{65530, 3, 7};
        QTest::newRow("a cell fills its block exactly") << 2 << QList<int>{65530, 6, 0, 4};
        QTest::newRow("empty cells at a block's end") << 3 << QList<int>{65536, 0, 0};
        QTest::newRow("a cell of two blocks after others")
            << 3 << QList<int>{10, 140000, 3, 65536, 1, 0};
        QTest::newRow("many columns")
            << 40 << QList<int>{1, 254, 255, 0, 256, 17, 3, 9, 300, 2, 0, 65000, 5};
    }

    void cellsComeBackInAnyOrder()
    {
        QFETCH(int, columns);
        QFETCH(QList<int>, sizes);
        // Enough rows that the lengths and the row ends take several chunks each.
        QList<QByteArray> texts;
        for (int row = 0; row < 20000; ++row)
            for (int c = 0; c < columns; ++c) {
                const int size = sizes.at((row * columns + c) % sizes.size());
                texts << QByteArray(row % 97 == 0 ? size : size % 300, char('a' + row % 26));
            }
        CompactRows rows(columns);
        for (const QByteArray &text : texts)
            rows.addUtf8Cell(text);
        const int count = int(texts.size()) / columns;
        QCOMPARE(rows.rowCount(), count);
        const auto same = [&](int i) {
            return rows.cellUtf8(i / columns, i % columns) == QByteArrayView(texts.at(i));
        };
        for (int i = 0; i < texts.size(); ++i)
            QVERIFY2(same(i), qPrintable(QStringLiteral("cell %1 in order").arg(i)));
        for (int i = int(texts.size()) - 1; i >= 0; --i)
            QVERIFY2(same(i), qPrintable(QStringLiteral("cell %1 backwards").arg(i)));
        for (int c = columns - 1; c >= 0; --c)
            for (int row = 0; row < count; row += 7)
                QVERIFY2(same(row * columns + c),
                         qPrintable(QStringLiteral("row %1 column %2").arg(row).arg(c)));
        if (columns > 1) {
            rows.addUtf8Cell(QByteArray(256, 'p'));
            QCOMPARE(rows.rowCount(), count);
            QCOMPARE(rows.cellUtf8(count, 0).size(), 256);
            QVERIFY(rows.cellUtf8(count, 1).isNull());
        }
        QVERIFY(rows.cellUtf8(count + 1, 0).isNull());
    }

    // Empty cells added many at once read as those added one by one: runs that end before a
    // row's last cell, that take it, that go on into the next row, across the chunks of lengths.
    void emptyCellsAtOnceAreEmptyCells_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QList<int>>("runs"); // a run of empty cells after each text
        QTest::newRow("one column") << 1 << QList<int>{0, 1, 3};
        QTest::newRow("before the last") << 5 << QList<int>{3, 0, 2};
        QTest::newRow("to the row's end") << 5 << QList<int>{4, 1};
        QTest::newRow("into the next row") << 4 << QList<int>{6, 0, 9, 1};
        QTest::newRow("many columns") << 40 << QList<int>{12, 0, 1, 20, 5, 38};
    }

    void emptyCellsAtOnceAreEmptyCells()
    {
        QFETCH(int, columns);
        QFETCH(QList<int>, runs);
        CompactRows oneByOne(columns);
        CompactRows atOnce(columns);
        for (int k = 0; oneByOne.rowCount() < 5000; ++k) {
            const QByteArray text = QByteArray::number(k) + QByteArray(k % 301, 'e');
            oneByOne.addUtf8Cell(text);
            atOnce.addUtf8Cell(text);
            const int run = runs.at(k % runs.size());
            for (int e = 0; e < run; ++e)
                oneByOne.addUtf8Cell({});
            atOnce.addEmptyCells(run);
        }
        QCOMPARE(atOnce.rowCount(), oneByOne.rowCount());
        QCOMPARE(atOnce.bytesHeld(), oneByOne.bytesHeld());
        const int count = oneByOne.rowCount();
        for (int row = count - 1; row >= 0; --row)
            for (int c = 0; c < columns; ++c)
                if (atOnce.cellUtf8(row, c) != oneByOne.cellUtf8(row, c)
                    || atOnce.cellUtf8(row, c).isNull())
                    QFAIL(qPrintable(QStringLiteral("row %1 column %2").arg(row).arg(c)));
        // The row being added has what was added to it, and no more.
        for (int c = 0; c <= columns; ++c)
            QCOMPARE(atOnce.cellUtf8(count, c), oneByOne.cellUtf8(count, c));
    }

    // Rows moved to another owner, or assigned over rows of its own, read as they were added,
    // after a read that the rows remember; those moved from are empty and take new rows.
    void rowsReadTheSameAfterAMove()
    {
        const auto fill = [](CompactRows &rows, int count, char letter) {
            for (int row = 0; row < count; ++row) {
                rows.addUtf8Cell(QByteArray(row % 300, letter));
                rows.addNumberCell(row);
                rows.addUtf8Cell(QByteArray(row % 7 == 0 ? 400 : 3, letter));
            }
        };
        const auto same = [](const CompactRows &rows, int count, char letter) {
            if (rows.rowCount() != count)
                return false;
            for (int row = count - 1; row >= 0; --row)
                if (rows.cellUtf8(row, 2) != QByteArray(row % 7 == 0 ? 400 : 3, letter)
                    || rows.cellUtf8(row, 1) != QByteArray::number(row)
                    || rows.cellUtf8(row, 0) != QByteArray(row % 300, letter))
                    return false;
            return true;
        };
        CompactRows first(3);
        fill(first, 5000, 'a');
        QCOMPARE(first.cellUtf8(4000, 1), QByteArrayView("4000"));
        CompactRows moved(std::move(first));
        QVERIFY(same(moved, 5000, 'a'));
        QCOMPARE(first.rowCount(), 0);
        QVERIFY(first.cellUtf8(0, 0).isNull());
        fill(first, 300, 'b');
        QVERIFY(same(first, 300, 'b'));

        CompactRows other(3);
        fill(other, 2000, 'c');
        QCOMPARE(other.cellUtf8(1999, 0), QByteArrayView(QByteArray(1999 % 300, 'c')));
        other = std::move(moved);
        QVERIFY(same(other, 5000, 'a'));
        QCOMPARE(moved.rowCount(), 0);
        fill(moved, 10, 'd');
        QVERIFY(same(moved, 10, 'd'));
        // Rows added after the move follow those moved.
        other.addUtf8Cell("x");
        other.addUtf8Cell("y");
        QCOMPARE(other.cellUtf8(5000, 1), QByteArrayView("y"));
        QCOMPARE(other.cellUtf8(4999, 2), QByteArrayView("aaa"));
    }

    // A list of short cells holds its texts and a few bytes a row, not an end per cell.
    void rowsHoldLittleBeyondTheirTexts()
    {
        constexpr int kRows = 10000;
        constexpr int kColumns = 9;
        CompactRows rows(kColumns);
        for (int row = 0; row < kRows; ++row)
            for (int c = 0; c < kColumns; ++c)
                rows.addUtf8Cell("0123456789");
        const qint64 texts = qint64(kRows) * kColumns * 10;
        // A row's end and a length byte for each cell but its last; a block's unused end.
        const qint64 blocks = texts / 65536 + 1;
        QVERIFY2(rows.bytesHeld() <= texts + qint64(kRows) * (4 + kColumns - 1) + blocks * 10,
                 qPrintable(QString::number(rows.bytesHeld())));
    }

    // A cell joined from parts is the parts one after the other, wherever it falls: after
    // cells that leave its block too short for it, larger than a block, of no parts at all.
    void joinedCellsComeBackAcrossBlocks()
    {
        const QList<QList<int>> joins{{3, 0, 2}, {}, {0, 0}, {65000, 400, 200}, {70000, 1},
                                      {1, 65535}, {2, 2}, {131072, 0, 7}, {65536}};
        QList<QByteArray> expected;
        CompactRows rows(2);
        for (int j = 0; j < joins.size(); ++j) {
            std::vector<QByteArray> parts;
            QByteArray whole;
            for (const int size : joins.at(j)) {
                parts.push_back(QByteArray(size, char('a' + (whole.size() + j) % 26)));
                whole += parts.back();
            }
            parts.push_back(QStringLiteral("é🙂").toUtf8());
            whole += parts.back();
            std::vector<QByteArrayView> views(parts.begin(), parts.end());
            rows.addUtf8Cell("sebelum");
            rows.addJoinedUtf8Cell(views.data(), qsizetype(views.size()));
            expected << whole;
        }
        rows.addUtf8Cell("x");
        rows.addJoinedUtf8Cell(nullptr, 0);
        expected << QByteArray();
        QCOMPARE(rows.rowCount(), int(expected.size()));
        for (int r = 0; r < expected.size(); ++r) {
            QCOMPARE(rows.cellUtf8(r, 1).toByteArray(), expected.at(r));
            QCOMPARE(rows.cell(r, 1), QString::fromUtf8(expected.at(r)));
        }
        QCOMPARE(rows.cell(0, 0), QStringLiteral("sebelum"));
        QVERIFY(!rows.cell(expected.size() - 1, 1).isNull());
    }

    // A cell written in place where the rows give room, or added where they give none, is
    // kept where the add says, wherever it falls: at a block's end, past the chunks of the
    // lengths and the row ends, after a cell begun and never ended, which is not kept.
    void cellsWrittenInPlaceComeBack()
    {
        CompactRows rows(3);
        QList<QByteArray> expected;
        std::vector<QByteArrayView> given;
        const QList<int> sizes{0, 1, 10, 18, 254, 255, 300, 65535, 65536, 3, 7};
        for (int i = 0; i < 120000; ++i) {
            const int size = i % 97 == 0 ? sizes.at((i / 97) % sizes.size()) : i % 23;
            const QByteArray text(size, char('a' + i % 26));
            // Every third cell begins one that is left unended first.
            if (i % 3 == 0)
                if (char *room = rows.cellRoom(5))
                    memcpy(room, "zzzzz", 5);
            QByteArrayView kept;
            if (i % 2 == 0) {
                char *room = rows.cellRoom(size);
                if (room) {
                    if (size > 0)
                        memcpy(room, text.constData(), size_t(size));
                    kept = rows.endCell(size);
                } else {
                    kept = rows.addUtf8Cell(text);
                }
            } else if (i % 5 == 1) {
                kept = rows.addCell(QString::fromLatin1(text));
            } else {
                kept = rows.addUtf8Cell(text);
            }
            QCOMPARE(kept.size(), qsizetype(size));
            expected << text;
            given.push_back(kept);
        }
        QCOMPARE(rows.rowCount(), 40000);
        for (int i = 0; i < expected.size(); ++i) {
            if (rows.cellUtf8(i / 3, i % 3) != QByteArrayView(expected.at(i)))
                QFAIL(qPrintable(QStringLiteral("cell %1 of %2 bytes differs as read")
                                     .arg(i)
                                     .arg(expected.at(i).size())));
            if (given.at(size_t(i)) != QByteArrayView(expected.at(i)))
                QFAIL(qPrintable(QStringLiteral("cell %1 of %2 bytes differs where added")
                                     .arg(i)
                                     .arg(expected.at(i).size())));
        }
        // A cell as long as its length byte's mark, or larger than a block, finds no room.
        QVERIFY(!rows.cellRoom(255));
        QVERIFY(!rows.cellRoom(70000));
    }

    // The running numbers are written digit by digit, without a text of their own.
    void numberCellsReadAsTheirDigits()
    {
        const QList<int> numbers{0, 7, 10, 99999, 100000, -3, std::numeric_limits<int>::min(),
                                 std::numeric_limits<int>::max()};
        CompactRows rows(2);
        for (const int n : numbers) {
            rows.addNumberCell(n);
            rows.addCell(QStringLiteral("Ani"));
        }
        QCOMPARE(rows.rowCount(), int(numbers.size()));
        for (int r = 0; r < numbers.size(); ++r) {
            QCOMPARE(rows.cell(r, 0), QString::number(numbers.at(r)));
            QCOMPARE(rows.cell(r, 1), QStringLiteral("Ani"));
        }
    }

    void removedRowsLeaveTheirNumbers()
    {
        ListRowsModel model;
        model.setHeadings({QStringLiteral("NO"), QStringLiteral("KODE")});
        QVector<QStringList> rows;
        for (int r = 1; r <= 5; ++r)
            rows << QStringList{QString::number(r), QStringLiteral("K%1").arg(r)};
        model.setRows(rows);
        model.removeListRow(2);
        model.removeListRow(7);
        QCOMPARE(model.rowCount(), 4);
        QStringList numbers;
        for (int r = 0; r < model.rowCount(); ++r)
            numbers << model.data(model.index(r, 0), Qt::DisplayRole).toString();
        QCOMPARE(numbers, (QStringList{"1", "2", "4", "5"}));
        QCOMPARE(model.cells(2), (QStringList{"4", "K4"}));
        QCOMPARE(model.cell(3, 1), QStringLiteral("K5"));
    }

    // Every list's rows are as low as a Windows list made them, its font's line and one
    // pixel, and its heading the line and two pixels above and below; also when the window
    // gives the list its font after making it, as most do.
    void rowsAsLowAsTheFontAllows_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<bool>("givenLater");
        const QFont small(QStringLiteral("Liberation Sans"), 8);
        const QFont large(QStringLiteral("DejaVu Sans"), 14, QFont::Bold);
        QTest::newRow("small font") << small << false;
        QTest::newRow("large font") << large << false;
        QTest::newRow("small font given later") << small << true;
        QTest::newRow("large font given later") << large << true;
    }

    void rowsAsLowAsTheFontAllows()
    {
        QFETCH(QFont, font);
        QFETCH(bool, givenLater);
        QWidget window;
        if (!givenLater)
            window.setFont(font);
        ListRowsModel model;
        model.setHeadings({QStringLiteral("NO"), QStringLiteral("NAMA")});
        QVector<QStringList> rows;
        for (int r = 1; r <= 30; ++r)
            rows << QStringList{QString::number(r), QStringLiteral("Tabung %1").arg(r)};
        model.setRows(rows);
        QTableView *view = makeListView(&window, &model);
        if (givenLater)
            view->setFont(font);
        view->setGeometry(0, 0, 300, 200);
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const int line = QFontMetrics(font).height();
        for (int r = 0; r < model.rowCount(); ++r)
            QCOMPARE(view->rowHeight(r), line + 1);
        QCOMPARE(view->horizontalHeader()->height(), line + 4);
        // The list shows as many whole rows as its height holds at that row height.
        const QRect shown = view->viewport()->rect();
        int whole = 0;
        for (int r = 0; r < model.rowCount(); ++r)
            whole += shown.contains(view->visualRect(model.index(r, 1))) ? 1 : 0;
        QCOMPARE(whole, shown.height() / (line + 1));
    }
};

QTEST_MAIN(TestListRows)
#include "tst_listrows.moc"
