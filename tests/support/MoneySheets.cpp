/*
 * Supplies matching inputs and expected output for the money printout tests: listed rows and views
 * to print, the sheet lines they should give, sample slips and cash records to store. The expected
 * lines are fixed texts, not derived from the views, so a changed name, date or amount has to be
 * changed in both. A desk is opened first, its rows filled with the listed rows, and the recorded
 * sheet is then turned into "column:text" lines to compare with the expected ones.
 */
#include "MoneySheets.h"

#include "Fixtures.h"

#include "frames/ListColumns.h"
#include "frames/ProgramState.h"
#include "money/DdPiutang.h"

// The nine headings stand in the order of the cells of cashListedRow().
QStringList cashListHeadings()
{
    return {"NO",        "FAKTUR",      "TANGGAL",    "JENIS",   "KATEGORI",
            "PEMASUKAN", "PENGELUARAN", "KETERANGAN", "OPERATOR"};
}

// The thirteen headings stand in the order of the cells of receivableListedRow().
QStringList receivableListHeadings()
{
    return {"No",           "Faktur",        "Tanggal",      "Tempo",
            "JatuhTempo",   "Kode Pelanggan", "Nama Pelanggan",
            "Piutang Awal", "Telah Dibayar", "Sisa Piutang", "keterangan",
            "Operator",     "Status"};
}

// The number is padded to four digits, so row 7 is KAS-0007. Only a null note brings the default
// text; an empty string that is not null stays an empty note.
QStringList cashListedRow(int n, const QString &note)
{
    return {QString::number(n),
            QStringLiteral("KAS-%1").arg(n, 4, 10, QLatin1Char('0')),
            QStringLiteral("01-12-2026"),
            QStringLiteral("PEMASUKAN"),
            QStringLiteral("Sewa"),
            QStringLiteral("1,000"),
            QStringLiteral("0"),
            note.isNull() ? QStringLiteral("Bayar tabung %1").arg(n) : note,
            QStringLiteral("Budi")};
}

// The paid cell is left empty rather than "0". The code stays P001 whatever name is given.
QStringList receivableListedRow(int n, const QString &name)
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

// Keeps the pointer to the rows, so the model must outlive the view. The totals are set apart from
// the rows: 51,000 is what 51 rows of cashListedRow() add up to.
CashBookView cashBookView(const QAbstractItemModel *rows, const QString &heading)
{
    CashBookView v;
    v.rows = rows;
    v.heading = heading;
    v.periodStart = QStringLiteral("01 December 2026");
    v.periodEnd = QStringLiteral("31 December 2026");
    v.operatorFilter = QStringLiteral("SEMUA");
    // The totals are optional and must be given a value before income is reached through them.
    v.totals = CashTotals();
    v.totals->income.add(QStringLiteral("51000"));
    return v;
}

// The model must outlive the view here as well. The totals are fixed at 61,000, the sum of 61 rows
// of 1,000, and do not follow the rows given.
ReceivablesView receivablesView(const QAbstractItemModel *rows, const QString &customer)
{
    ReceivablesView v;
    v.rows = rows;
    v.columns = printedColumns(receivableListColumns());
    v.periodStart = QStringLiteral("18 December 2025");
    v.periodEnd = QStringLiteral("13 December 2026");
    v.customer = customer;
    if (customer == QLatin1String("P001")) {
        v.customerName = QStringLiteral("Bengkel Maju");
        v.customerAddress = QStringLiteral("Jl. Raya 1");
        v.customerPhone = QStringLiteral("0812");
    }
    v.totals.initial.add(QStringLiteral("61000"));
    v.totals.open.add(QStringLiteral("61000"));
    return v;
}

// Fits the default heading of cashBookView(), expected here in capitals. The first entry is a line
// without text.
QStringList cashSheetTop()
{
    return {"",
            "3:Toko Gas Makmur",
            "3:Jl. Merdeka 5",
            "3:Bandung",
            "3:CASH FLOW",
            "3:Periode|24::|26:01 December 2026 - 31 December 2026",
            "3:Operator|24::|26:SEMUA",
            "3:RULE",
            "3:No.|10:Faktur|55:Tanggal|70:Pemasukan|85:Pengeluaran|100:Keterangan"
            "|148:Operator",
            "3:RULE"};
}

// The balance is income less expense, 51,000 - 0. Budi is the operator MoneySheetDesk::open()
// signs in.
QStringList cashSheetBottom(const QString &time)
{
    return {"3:RULE",
            "3:Pemasukan|23::|25:51,000",
            "3:Pengeluaran|23::|25:0",
            "3:Saldo|23::|25:51,000",
            "3:RULE",
            "3:Cetak: 13-12-2026 " + time + "  Oleh: Budi"};
}

// Holds for rows with the default note, since %1 fills both the row number and the note: row 7
// gives "3: 7 |10:KAS-0007" and ends in "Bayar tabung 7|148:Budi".
QString cashSheetRow(int n)
{
    return QStringLiteral("3: %1 |10:KAS-%2|55:01-12-2026|70:1,000|85:0|100:Bayar tabung %1"
                          "|148:Budi")
        .arg(n)
        .arg(n, 4, 10, QLatin1Char('0'));
}

// Holds for customer P001 only, whose code, name, address and telephone are joined on the customer
// line.
QStringList receivablesSheetTop()
{
    return {"",
            "2:Toko Gas Makmur",
            "2:Jl. Merdeka 5",
            "2:Bandung",
            "",
            "2:PIUTANG PELANGGAN YANG BELUM LUNAS",
            "",
            "2:MULAI TANGGAL|25:18 December 2025",
            "2:S/D TANGGAL|25:13 December 2026",
            "2:Pelanggan|25:P001 - Bengkel Maju - Jl. Raya 1 - 0812",
            "2:RULE",
            "2:No.|6:Faktur|35:Tanggal|50:Jth.Tempo|65:Plg.Kode|80:Plg.Nama"
            "|110:PiutangAwal|125:TelahDibayar|140:SisaPiutang",
            "2:RULE"};
}

QStringList receivablesSheetBottom()
{
    return {"2:RULE",
            "2:TOTAL  >>" + QString(90, QLatin1Char('-')) + ">>>>>|110:61,000|125:0|140:61,000",
            "2:RULE",
            "2:Cetak: 13-12-2026 07:05  Oleh: Budi"};
}

// The empty paid cell of a never-paid row prints nothing.
QString receivablesSheetRow(int n)
{
    // Column 125 is therefore missing between 110 and 140. The name is the default one of
    // receivableListedRow().
    return QStringLiteral("2: %1 |6:PJL-%2|35:01-12-2026|50:31-12-2026|65:P001|80:Bengkel Maju"
                          "|110:1,000|140:1,000")
        .arg(n)
        .arg(n, 4, 10, QLatin1Char('0'));
}

// The cash book's rule of dashes is cut where the sheet ends, which the font decides.
QStringList cashSheetLayout(const PrintRecorder &recorder, int page)
{
    QStringList out;
    for (const QList<PrintRecorder::Piece> &line : recorder.pieces(page)) {
        QStringList parts;
        for (const PrintRecorder::Piece &piece : line) {
            // With no fixed length to compare, a text of more than 100 characters, all dashes,
            // counts as the rule; shorter runs of dashes are kept as text.
            const bool rule = piece.text.size() > 100
                              && piece.text.count(QLatin1Char('-')) == piece.text.size();
            parts << QStringLiteral("%1:%2").arg(piece.column).arg(rule ? "RULE" : piece.text);
        }
        out << parts.join(QLatin1Char('|'));
    }
    return out;
}

// This printout's rule is exactly 125 underscores, so the recorder's own layout can name it.
QStringList receivablesSheetLayout(const PrintRecorder &recorder, int page)
{
    return recorder.columnLayout(page, 125);
}

CashVoucher cashVoucherSample()
{
    CashVoucher v;
    v.tanggal = QDate(2026, 12, 13);
    v.faktur = QStringLiteral("KAS-13122026-070500");
    v.kind = QStringLiteral("PEMASUKAN");
    v.kategori = QStringLiteral("Sewa");
    v.keterangan = QStringLiteral("Isi ulang");
    // Amounts are plain digits without separators, and the side that does not apply is left empty.
    v.pemasukan = QStringLiteral("1250000");
    v.pengeluaran = QString();
    v.fontSize = QStringLiteral("8");
    v.operatorName = QStringLiteral("Admin");
    v.printedAt = QDateTime(QDate(2026, 12, 13), QTime(7, 5, 9));
    return v;
}

// The amounts agree with each other: 900 owed less 300 paid now leaves 600, and the empty earlier
// payment marks a first instalment.
ReceivableReceipt receivableReceiptSample()
{
    ReceivableReceipt r;
    r.TxtFakturCicilan = QStringLiteral("BP-R1-1567");
    r.TxtTanggal = QDate(2014, 6, 21);
    r.TxtFaktur = QStringLiteral("R1");
    r.TxtPelangganKode = QStringLiteral("P001");
    r.TxtPelangganNama = QStringLiteral("Budi Santoso");
    r.TxtPiutangAwal = QStringLiteral("900");
    r.TxtPiutangDibayar = QString();
    r.TxtTunai = QStringLiteral("300");
    r.TxtPiutangBaru = QStringLiteral("600");
    r.TxtUkuranFont = QStringLiteral("7");
    r.operatorName = QStringLiteral("Admin");
    return r;
}

// Status is a null that still has the string type, not an empty string.
QVariantMap cashFlowRecord(const QString &faktur)
{
    return {{"Faktur", faktur},
            {"Tanggal", "2026-12-13 00:00:00"},
            {"Pemasukan", "0"},
            {"Pengeluaran", "0"},
            {"Operator", "admin"},
            {"Keterangan", "catatan"},
            {"Status", QVariant(QMetaType(QMetaType::QString))},
            {"PemasukanPengeluaran", "PEMASUKAN"}};
}

// Has no Status key at all, unlike cashFlowRecord(), which passes it as null.
QVariantMap dailyCashRecord(const QString &note)
{
    return {{"Faktur", note},
            {"Tanggal", "2026-12-13 09:00:00"},
            {"Pemasukan", "0"},
            {"Pengeluaran", "0"},
            {"Operator", "admin"},
            {"Keterangan", note},
            {"PemasukanPengeluaran", "PEMASUKAN"}};
}

// Call close() before opening the same desk again: the new recorder is made before the old one is
// deleted, and the old one's destructor would clear the backend factory just set.
bool PrintDesk::open()
{
    seams = TestSeams::install();
    temp = std::make_unique<TempDatabase>();
    recorder = std::make_unique<PrintRecorder>();
    return temp->openWithSchema();
}

bool MoneySheetDesk::open(const QStringList &headings)
{
    // The header is stored only once the database is open, hence the order of the two checks.
    if (!PrintDesk::open() || !storeShopHeader())
        return false;
    programState().CurrentOperatorName = QStringLiteral("Budi");
    rows.setHeadings(headings);
    // Starts with no rows; the test fills them in after opening.
    rows.setRows(QVector<QStringList>());
    return true;
}

// Drops the recorder before the database, the order the members would be destroyed in. Closing
// twice does no harm, as resetting an empty pointer does nothing.
void PrintDesk::close()
{
    recorder.reset();
    temp.reset();
}
