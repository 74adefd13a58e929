#include "ui/KeptValues.h"
#include "ui/ListRows.h"

#include <QtTest>

#include <vector>

// The hidden cell of a list row, made from the stored texts as a fill reads them, gives back
// the values it was made from, and is the cell made from the values themselves.
class TestKeptValues : public QObject
{
    Q_OBJECT

private slots:
    // Texts of every length a word or two long, with a character beyond ASCII at each place
    // in turn, so that each part of the check for ASCII sees one.
    void storedTextsComeBack()
    {
        QStringList texts;
        for (int size = 0; size <= 19; ++size) {
            texts << QString(size, QLatin1Char('a'));
            for (int at = 0; at < size; ++at) {
                QString text(size, QLatin1Char('b'));
                text[at] = at % 2 ? QChar(0xe9) : QChar(0x20ac);
                texts << text;
            }
        }
        texts << QStringLiteral("Tabung 😀 12 kg") << QString(150, QLatin1Char('z'));
        // Each text kept beside a shown code, a null and one kept in full.
        const KeptValues kept({1, -1, -1, -1});
        // Rows of both one after the other into one buffer, as a fill writes them: cells
        // longer and shorter than the one before, and of shown values alone.
        const KeptValues allShown({1, 2});
        QByteArray reused;
        for (const QString &text : texts) {
            const QByteArray utf8 = text.toUtf8();
            const QByteArray code = "K1";
            const QVariant null{QMetaType(QMetaType::QString)};
            const std::vector<KeptValues::Stored> stored{
                {nullptr, code}, {nullptr, utf8}, {&null, {}}, {nullptr, "12000"}};
            QByteArray hidden = "left from the row before";
            kept.encodeInto(hidden, stored);
            QCOMPARE(QString::fromUtf8(hidden),
                     kept.encode({QVariant(code), QVariant(text), null, QVariant("12000")}));
            kept.encodeInto(reused, stored);
            QCOMPARE(reused, hidden);
            const std::vector<KeptValues::Stored> shown{{nullptr, code}, {nullptr, utf8}};
            allShown.encodeInto(reused, shown);
            QCOMPARE(QString::fromUtf8(reused),
                     allShown.encode({QVariant(code), QVariant(text)}));
            kept.encodeInto(reused, stored);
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
        }
    }
};

QTEST_MAIN(TestKeptValues)
#include "tst_keptvalues.moc"
