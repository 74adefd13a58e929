#include "ui/KeptValues.h"
#include "ui/ListRows.h"

#include <QtTest>

#include <vector>

namespace {

// A row as a fill reads it: stored texts, and a NULL where a value is null.
struct Row
{
    std::vector<QByteArrayView> texts;
    std::vector<char> kinds;
    KeptValues::StoredRow stored() const
    {
        KeptValues::StoredRow row;
        row.count = qsizetype(texts.size());
        row.texts = texts.data();
        row.kinds = kinds.data();
        row.value = [](const void *, int) -> const QVariant & {
            static const QVariant null{QMetaType(QMetaType::QString)};
            return null;
        };
        return row;
    }
};

Row storedRow(const std::vector<std::optional<QByteArrayView>> &values)
{
    Row row;
    for (const auto &value : values) {
        row.texts.push_back(value.value_or(QByteArrayView()));
        row.kinds.push_back(value ? KeptValues::kStoredText : KeptValues::kStoredNull);
    }
    return row;
}

} // namespace

// The hidden cell of a list row, made from the stored texts as a fill reads them, gives back
// the values it was made from, and is the cell made from the values themselves.
class TestKeptValues : public QObject
{
    Q_OBJECT

private slots:
    // Texts of every length a word or two long, with a character beyond ASCII at each place
    // in turn, and of each length either side of a length of one more digit, of ASCII alone
    // or ending beyond it.
    void storedTextsComeBack_data()
    {
        QTest::addColumn<QString>("text");
        for (int size = 0; size <= 19; ++size) {
            QTest::addRow("%d a", size) << QString(size, QLatin1Char('a'));
            for (int at = 0; at < size; ++at) {
                QString text(size, QLatin1Char('b'));
                text[at] = at % 2 ? QChar(0xe9) : QChar(0x20ac);
                QTest::addRow("%d b, wide at %d", size, at) << text;
            }
        }
        QTest::newRow("beyond the first plane") << QStringLiteral("Tabung 😀 12 kg");
        // Date-times of the stored shape, which are kept as their digits, and texts one
        // character off it, which are kept as they are.
        for (const char *text :
             {"2026-01-05 00:00:05", "2026-01-05 00:00:00", "2026-01-05 10:00:00",
              "2026-01-05 00:01:00", "2026-01-05 00:00:10", "0000-00-00 00:00:00",
              "9999-99-99 99:99:99", "2026-13-45 24:60:60", "2026-01-05 00:00:0",
              "2026-01-05 00:00:000", "2026-01-05T00:00:05", "2026/01/05 00:00:05",
              "2026-01-05 00.00.00", "2026-01-05 00:00:0a", "2026-01-05  0:00:05",
              " 2026-01-05 00:00:0", "2026-01-05 00:00:00 ", "2026-01-05", "00:00:05",
              "20260105000005", "m20260105", "d:19:"})
            QTest::addRow("\"%s\"", text) << QString::fromLatin1(text);
        QTest::newRow("a digit beyond ASCII") << QStringLiteral("2026-01-05 00:00:0\u0665");
        for (const int size : {99, 100, 101, 150, 999, 1000, 1001, 9999, 10000, 10001, 100000}) {
            QTest::addRow("%d z", size) << QString(size, QLatin1Char('z'));
            QTest::addRow("%d z, wide last", size)
                << QString(size - 1, QLatin1Char('z')) + QChar(0xe9);
        }
    }

    void storedTextsComeBack()
    {
        QFETCH(QString, text);
        // Each text kept beside a shown code, a null and one kept in full, and once more
        // after them.
        const KeptValues kept({1, -1, -1, -1, -1});
        // Rows of both one after the other into one buffer, as a fill writes them: cells
        // longer and shorter than the one before, and of shown values alone.
        const KeptValues allShown({1, 2});
        QByteArray reused = QByteArray(3 * text.size() + 40, 'x');
        const QByteArray utf8 = text.toUtf8();
        const QByteArray code = "K1";
        const QVariant null{QMetaType(QMetaType::QString)};
        const Row stored =
            storedRow({code, utf8, std::nullopt, QByteArrayView("12000"), utf8});
        QByteArray hidden = "left from the row before";
        kept.encodeInto(hidden, stored.stored());
        QCOMPARE(QString::fromUtf8(hidden),
                 kept.encode({QVariant(code), QVariant(text), null, QVariant("12000"),
                              QVariant(text)}));
        kept.encodeInto(reused, stored.stored());
        QCOMPARE(reused, hidden);
        const Row shown = storedRow({code, utf8});
        allShown.encodeInto(reused, shown.stored());
        QCOMPARE(QString::fromUtf8(reused), allShown.encode({QVariant(code), QVariant(text)}));
        kept.encodeInto(reused, stored.stored());
        QCOMPARE(reused, hidden);
        CompactRows rows(3);
        rows.addUtf8Cell("1");
        rows.addUtf8Cell(code);
        rows.addUtf8Cell(hidden);
        ListRowsModel model;
        model.setHeadings({"NO", "KODE"});
        model.setRows(std::move(rows));
        const QVariantList back = kept.decode(model, 0, 2);
        QCOMPARE(back.size(), 5);
        QCOMPARE(back.at(0), QVariant(QString::fromUtf8(code)));
        QCOMPARE(back.at(1).toString(), text);
        QVERIFY(!back.at(1).isNull());
        QVERIFY(back.at(2).isNull());
        QCOMPARE(back.at(3).toString(), QStringLiteral("12000"));
        QCOMPARE(back.at(4).toString(), text);
        // Kept from the values read, it comes back the same.
        ListRowsModel fromValues;
        fromValues.setRows(QVector<QStringList>{
            {"1", QString::fromUtf8(code),
             kept.encode({QVariant(code), QVariant(text), null, QVariant("12000"),
                          QVariant(text)})}});
        QCOMPARE(kept.decode(fromValues, 0, 2).at(1).toString(), text);
        QCOMPARE(kept.decode(fromValues, 0, 2).at(4).toString(), text);
    }

    // A date-time read as a value, not a text, is kept in the form the program stores, and
    // in fewer bytes than that form.
    void dateTimeValuesComeBackAsStored_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("stored");
        QTest::newRow("midnight") << QDateTime(QDate(2026, 1, 5), QTime(0, 0))
                                  << QStringLiteral("2026-01-05 00:00:00");
        QTest::newRow("five seconds past") << QDateTime(QDate(2026, 1, 5), QTime(0, 0, 5))
                                           << QStringLiteral("2026-01-05 00:00:05");
        QTest::newRow("the last second of a leap year")
            << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))
            << QStringLiteral("2024-12-31 23:59:59");
    }

    void dateTimeValuesComeBackAsStored()
    {
        QFETCH(QDateTime, moment);
        QFETCH(QString, stored);
        const KeptValues kept({-1, -1});
        const QString hidden = kept.encode({QVariant(moment), QVariant(QStringLiteral("x"))});
        QVERIFY2(hidden.size() < 2 + 3 + stored.size(), qPrintable(hidden));
        ListRowsModel model;
        model.setRows(QVector<QStringList>{{"1", hidden}});
        const QVariantList back = kept.decode(model, 0, 1);
        QCOMPARE(back, (QVariantList{stored, QStringLiteral("x")}));
    }

    // A column no one finds the row by keeps nothing and reads back as a NULL; the others
    // keep their places.
    void columnsNotKeptReadBackAsNull()
    {
        const KeptValues kept({1, KeptValues::kNotKept, -1, KeptValues::kNotKept});
        const Row stored = storedRow({QByteArrayView("K1"), QByteArrayView("80000"),
                                      QByteArrayView("2026-01-05 00:00:05"),
                                      QByteArrayView("Belum lunas")});
        QByteArray hidden;
        kept.encodeInto(hidden, stored.stored());
        QVERIFY2(!hidden.contains("80000") && !hidden.contains("lunas"), hidden.constData());
        CompactRows rows(3);
        rows.addUtf8Cell("1");
        rows.addUtf8Cell("K1");
        rows.addUtf8Cell(hidden);
        ListRowsModel model;
        model.setRows(std::move(rows));
        const QVariantList back = kept.decode(model, 0, 2);
        QCOMPARE(back.size(), 4);
        QCOMPARE(back.at(0).toString(), QStringLiteral("K1"));
        QVERIFY(back.at(1).isNull());
        QCOMPARE(back.at(2).toString(), QStringLiteral("2026-01-05 00:00:05"));
        QVERIFY(back.at(3).isNull());
    }
};

QTEST_MAIN(TestKeptValues)
#include "tst_keptvalues.moc"
