#include "reports/EeLaporanDendaCDBelum.h"

#include "base/Seams.h"
#include "base/TextValues.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlValues.h"
#include "reports/ReportStore.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QDateTime>
#include <QLabel>
#include <QSqlRecord>

#include <cmath>

namespace {

enum Cell { CNo, CPelanggan, CBarang, CPinjam, CKembali, CDenda, CTerlambat, CTotal };

ReportWindowConfig overdueConfig()
{
    ReportWindowConfig c;
    c.titleName = QStringLiteral("Label7");
    c.titleText = QStringLiteral("Laporan Denda Buku Yang Belum Kembali");
    c.titleTwips = QPoint(120, 0);
    c.titlePoints = 26.25;
    c.frame = ReportWindowConfig::Frame::None;
    c.mirrorIntervalMs = 0;
    const auto column = [](const char *caption, Qt::Alignment alignment = Qt::AlignLeft) {
        return ReportColumn{QString::fromLatin1(caption), 2000, QString(), alignment};
    };
    c.columns = {column("NO"),
                 column("KODE ANGGOTA"),
                 column("KODE BUKU"),
                 column("TGL. PINJAM"),
                 column("TGL. KEMBALI"),
                 column("DENDA /HARI", Qt::AlignHCenter),
                 column("nTERLAMBAT", Qt::AlignHCenter),
                 column("TOTAL DENDA", Qt::AlignHCenter)};
    c.columns[CNo].widthTwips = 700;
    c.listTwips = QPoint(120, 720);
    c.listHeightMarginTwips = 2000;
    c.storesLastSql = true;
    c.printTwips = QRect(240, 2160, 2055, 375);
    c.printPoints = 8.25;
    c.printQuestion = QStringLiteral("Cetak laporan denda Buku yg belum kembali ?          ");
    c.printRefillsFirst = true;
    c.exitTwips = QRect(2400, 2160, 1095, 375);
    return c;
}

QString dayText(const QVariant &value)
{
    const QDate day = readDate(value);
    return day.isValid() ? formatDdMmYyyy(day) : QString();
}

} // namespace

std::optional<double> daysLate(const QVariant &dueDate, const QDate &today)
{
    QDate day;
    QTime time;
    if (!readDayAndTime(dueDate, day, time) || !day.isValid())
        return std::nullopt;
    // Counted on the calendar, so a change of clocks for summer time moves nothing.
    const double dayPart = time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0.0;
    return double(day.daysTo(today)) - dayPart;
}

EeLaporanDendaCDBelum::EeLaporanDendaCDBelum(QWidget *parent)
    : ReportWindow(overdueConfig(), parent)
{
    setObjectName(QStringLiteral("EeLaporanDendaCDBelum"));
    m_saldo = new QLabel(QStringLiteral("Saldo :"), this);
    m_saldo->setObjectName(QStringLiteral("LblSaldo"));
    m_saldo->setFont(sizedFont(QStringLiteral("Arial Black"), 15.75, true));
    m_saldo->setStyleSheet(QStringLiteral("color: rgb(0,0,192); background: transparent;"));
    m_saldo->setGeometry(twips(3000, 2160, 6975, 615));
    load();
}

Statement EeLaporanDendaCDBelum::listStatement(const SqlDialect &dialect) const
{
    return overdueRentalsStatement(dialect);
}

CompactRows EeLaporanDendaCDBelum::readRows(RecordSet &result)
{
    CompactRows rows(CTotal + 1);
    const QSqlRecord record = result.record();
    // Read by name: the rental rows as the schema makes them carry none of these.
    const auto at = [&record](const char *column) {
        return record.indexOf(QLatin1String(column));
    };
    const int due = at(Col::Tgl2), rented = at(Col::Tgl1), customer = at(Col::KodePELANGGAN),
              item = at(Col::KodeBarang), fine = at(Col::Denda);
    const auto value = [&result](int column) {
        return column < 0 ? QVariant() : result.value(column);
    };
    const QDate today = Seams::clock().now().date();
    int count = 0;
    while (result.next()) {
        ++count;
        const std::optional<double> late = daysLate(value(due), today);
        // Rounded without a cast to a whole type.
        if (!late || !(std::nearbyint(*late) > 0))
            continue;
        const QString perDay = cellText(value(fine));
        rows.addCell(QString::number(count));
        rows.addCell(cellText(value(customer)));
        rows.addCell(cellText(value(item)));
        rows.addCell(dayText(value(rented)));
        rows.addCell(dayText(value(due)));
        rows.addCell(perDay);
        rows.addCell(PlainNumber(*late) + QStringLiteral(" hari"));
        rows.addCell(PlainNumber(Val(perDay) * *late));
    }
    return rows;
}

void EeLaporanDendaCDBelum::afterFill()
{
    m_saldo->setText(QStringLiteral("Total : Rp. ")
                     + totalRoundedAtEachRow(CTotal).grouped(QLatin1Char(',')));
}

void EeLaporanDendaCDBelum::resizeEvent(QResizeEvent *event)
{
    ReportWindow::resizeEvent(event);
    const int top = height() * kTwipsPerPixel - 1000;
    if (m_saldo && top >= 0)
        m_saldo->move(m_saldo->x(), twips(top));
}

OverdueView EeLaporanDendaCDBelum::view() const
{
    OverdueView v;
    v.rows = rows();
    v.total = m_saldo->text();
    return v;
}

void EeLaporanDendaCDBelum::CetakLAPORAN()
{
    printOverdue(view());
}
