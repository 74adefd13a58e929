#include "Fixtures.h"
#include "PrintRecorder.h"
#include "TempDatabase.h"
#include "TestSeams.h"

#include "frames/ProgramState.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "money/DdPiutang.h"
#include "money/ReceivablesPrintout.h"
#include "ui/Fonts.h"
#include "ui/ListRows.h"

#include <QtTest>

namespace {

const QStringList kHeadings{"No",           "Faktur",        "Tanggal",      "Tempo",
                            "JatuhTempo",   "Kode Pelanggan", "Nama Pelanggan",
                            "Piutang Awal", "Telah Dibayar", "Sisa Piutang", "keterangan",
                            "Operator",     "Status"};

QStringList receivableRow(int n, const QString &name = QStringLiteral("Bengkel Maju"))
{
    return {QString::number(n),
            QStringLiteral("PJL-%1").arg(n, 4, 10, QLatin1Char('0')),
            QStringLiteral("01-12-2026"),
            QStringLiteral("Tempo"),
            QStringLiteral("31-12-2026"),
            QStringLiteral("P001"),
            name,
            QStringLiteral("1,000"),
            QString(),
            QStringLiteral("1,000"),
            QStringLiteral("catatan"),
            QStringLiteral("admin"),
            QStringLiteral("Belum lunas")};
}

// The printed line of listed row n; the empty paid cell of a never-paid row prints nothing.
QString printedRow(int n)
{
    return QStringLiteral("2: %1 |6:PJL-%2|35:01-12-2026|50:31-12-2026|65:P001|80:Bengkel Maju"
                          "|110:1,000|140:1,000")
        .arg(n)
        .arg(n, 4, 10, QLatin1Char('0'));
}

} // namespace

class TestReceivablesPrintout : public QObject
{
    Q_OBJECT

private:
    TestSeams m_seams;
    std::unique_ptr<TempDatabase> m_temp;
    std::unique_ptr<PrintRecorder> m_recorder;
    ListRowsModel m_rows;

    ReceivablesView view(const QString &customer = QStringLiteral("P001")) const
    {
        ReceivablesView v;
        v.rows = &m_rows;
        v.columns = printedColumns(receivableListColumns());
        v.periodStart = QStringLiteral("18 December 2025");
        v.periodEnd = QStringLiteral("13 December 2026");
        v.customer = customer;
        if (customer == QStringLiteral("P001")) {
            v.customerName = QStringLiteral("Bengkel Maju");
            v.customerAddress = QStringLiteral("Jl. Raya 1");
            v.customerPhone = QStringLiteral("0812");
        }
        v.totalInitial = QStringLiteral("61,000");
        v.totalPaid = QStringLiteral("0");
        v.totalOpen = QStringLiteral("61,000");
        return v;
    }

    void listRows(int count)
    {
        QVector<QStringList> rows;
        for (int n = 1; n <= count; ++n)
            rows.append(receivableRow(n));
        m_rows.setRows(rows);
    }

    // Each line of a sheet as "column:text" pieces; a rule reads "RULE".
    QStringList layout(int page) const
    {
        QStringList out;
        for (const QList<PrintRecorder::Piece> &line : m_recorder->pieces(page)) {
            QStringList parts;
            for (const PrintRecorder::Piece &piece : line) {
                const bool rule = piece.text == QString(125, QLatin1Char('_'));
                parts << QStringLiteral("%1:%2").arg(piece.column).arg(rule ? "RULE" : piece.text);
            }
            out << parts.join(QLatin1Char('|'));
        }
        return out;
    }

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void init()
    {
        m_seams = TestSeams::install();
        m_temp = std::make_unique<TempDatabase>();
        QVERIFY(m_temp->openWithSchema());
        QVERIFY(insertRow(Tbl::Pengaturan, {{Col::Jenis, "Header"},
                                            {Col::Nilai01, " Toko Gas Makmur "},
                                            {Col::Nilai02, "Jl. Merdeka 5"},
                                            {Col::Nilai03, "Bandung "}}));
        programState().CurrentOperatorName = QStringLiteral("Budi");
        m_recorder = std::make_unique<PrintRecorder>();
        m_rows.setHeadings(kHeadings);
    }

    void cleanup()
    {
        m_recorder.reset();
        m_temp.reset();
    }

    void everyCustomerLeavesTheSeparators()
    {
        listRows(1);
        printReceivables(view(QStringLiteral("SEMUA")));
        QCOMPARE(layout(0).value(9), QStringLiteral("2:Pelanggan|25:SEMUA -  -  - "));
    }

    void aLongNamePushesTheAmountsToTheNextLine()
    {
        // From column 80, 30 characters reach column 110.
        const QString name = QStringLiteral("Perusahaan Gas Industri Jaya Abadi");
        m_rows.setRows({receivableRow(1, name), receivableRow(2)});
        printReceivables(view());
        const QStringList lines = layout(0);
        QCOMPARE(lines.value(13), QStringLiteral("2: 1 |6:PJL-0001|35:01-12-2026|50:31-12-2026"
                                                 "|65:P001|80:")
                                      + name);
        QCOMPARE(lines.value(14), QStringLiteral("110:1,000|140:1,000"));
        QCOMPARE(lines.value(15), printedRow(2));
    }

};

QTEST_MAIN(TestReceivablesPrintout)
#include "tst_receivablesprintout.moc"
