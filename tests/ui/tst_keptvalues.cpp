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
        for (const int size : {99, 100, 101, 150, 999, 1000, 1001, 9999, 10000, 10001, 100000}) {
            QTest::addRow("%d z", size) << QString(size, QLatin1Char('z'));
            QTest::addRow("%d z, wide last", size)
                << QString(size - 1, QLatin1Char('z')) + QChar(0xe9);
        }
    }

    void storedTextsComeBack()
    {
        QFETCH(QString, text);
        // Each text kept beside a shown code, a null and one kept in full.
        const KeptValues kept({1, -1, -1, -1});
        // Rows of both one after the other into one buffer, as a fill writes them: cells
        // longer and shorter than the one before, and of shown values alone.
        const KeptValues allShown({1, 2});
        QByteArray reused = QByteArray(3 * text.size() + 40, 'x');
        const QByteArray utf8 = text.toUtf8();
        const QByteArray code = "K1";
        const QVariant null{QMetaType(QMetaType::QString)};
        const Row stored = storedRow({code, utf8, std::nullopt, QByteArrayView("12000")});
        QByteArray hidden = "left from the row before";
        kept.encodeInto(hidden, stored.stored());
        QCOMPARE(QString::fromUtf8(hidden),
                 kept.encode({QVariant(code), QVariant(text), null, QVariant("12000")}));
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
        QCOMPARE(back.size(), 4);
        QCOMPARE(back.at(0), QVariant(QString::fromUtf8(code)));
        QCOMPARE(back.at(1).toString(), text);
        QVERIFY(back.at(2).isNull());
        QCOMPARE(back.at(3).toString(), QStringLiteral("12000"));
        // Kept from the values read, it comes back the same.
        ListRowsModel fromValues;
        fromValues.setRows(QVector<QStringList>{
            {"1", QString::fromUtf8(code),
             kept.encode({QVariant(code), QVariant(text), null, QVariant("12000")})}});
        QCOMPARE(kept.decode(fromValues, 0, 2).at(1).toString(), text);
    }
};

QTEST_MAIN(TestKeptValues)
#include "tst_keptvalues.moc"
