#include "money/EeLaporanBayarPiutang.h"

#include "app/Shell.h"
#include "base/TextValues.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlValues.h"
#include "master/CustomerStore.h"
#include "money/InstalmentStore.h"
#include "ui/DateMirror.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlRecord>

#include <cmath>

namespace {

enum Cell { CNo, CFaktur, CTanggal, CFakturPiutang, CKode, CNama, CTunai, COperator };

const QString kCustomer = QStringLiteral("TxtPelangganKode");

ReportWindowConfig instalmentConfig()
{
    ReportWindowConfig c;
    c.titleText = QStringLiteral("HISTORY ANGSURAN PIUTANG");
    c.frame = ReportWindowConfig::Frame::WindowColour;
    c.frameTwips = QRect(120, 480, 4575, 1335);
    c.pickers = referencePeriod(365);
    c.mirrorIntervalMs = 100;
    ReportCombo customer;
    customer.name = kCustomer;
    customer.label = QStringLiteral("KODE PELANGGAN");
    customer.labelName = QStringLiteral("LblOperator");
    customer.labelTwips = QPoint(5160, 1200);
    customer.twips = QRect(5160, 1440, 3255, 360);
    customer.fill = ReportCombo::Fill::Customers;
    customer.startText = QString();
    c.combos = {customer};
    const auto column = [](const char *caption, int width, const char *field) {
        return ReportColumn{QString::fromLatin1(caption), width, QString::fromLatin1(field)};
    };
    c.columns = {column("No", 600, ""),
                 column("Faktur", 3000, Col::Faktur),
                 column("Tanggal", 1500, Col::Tanggal),
                 column("Faktur Piutang", 2000, Col::FakturPiutang),
                 column("Kode Pelanggan", 1500, Col::PelangganKode),
                 column("Nama Pelanggan", 1500, Col::PelangganNama),
                 column("Tunai", 1500, Col::Tunai),
                 column("Operator", 1500, Col::Operator)};
    c.listTwips = QPoint(120, 1920);
    c.listHeightMarginTwips = 3100;
    c.printTwips = QRect(5160, 1920, 1215, 375);
    c.printPoints = 9;
    c.exitTwips = QRect(6960, 1920, 1095, 375);
    return c;
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, bool bold)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 9.75, bold));
    label->setStyleSheet(QStringLiteral("color: rgb(0,0,255); background: transparent;"));
    return label;
}

// A panel line: its caption ending right-aligned at about 10620, its value from 10800.
QLabel *makePanelLine(QWidget *parent, const QString &captionName, const QString &caption,
                      const QString &valueName, int top)
{
    QLabel *label = makeLabel(parent, captionName, caption, false);
    // As wide as its text, so that it lies over none of the filters to its left.
    label->adjustSize();
    label->setGeometry(twips(10620) - label->width(), twips(top), label->width(), twips(285));
    QLabel *value = makeLabel(parent, valueName, QStringLiteral("--"), true);
    value->setGeometry(twips(10800), twips(top), twips(6000), twips(285));
    return value;
}

// The cash as a whole amount in plain digits, halves to even; read as amounts are read.
QString tunaiCell(const QVariant &value)
{
    if (value.isNull())
        return {};
    return PlainNumber(std::nearbyint(Val(value.toString())));
}

} // namespace

EeLaporanBayarPiutang::EeLaporanBayarPiutang(QWidget *parent)
    : ReportWindow(instalmentConfig(), parent)
{
    setObjectName(QStringLiteral("EeLaporanBayarPiutang"));
    m_customer = combo(kCustomer);
    m_kode = makePanelLine(this, QStringLiteral("Label4"), QStringLiteral("Kode Pelanggan"),
                           QStringLiteral("TxtPelangganKode2"), 120);
    m_nama = makePanelLine(this, QStringLiteral("Label6"), QStringLiteral("Nama Pelanggan"),
                           QStringLiteral("TxtPelangganNama"), 480);
    m_alamat = makePanelLine(this, QStringLiteral("Label3"), QStringLiteral("Alamat Pelanggan"),
                             QStringLiteral("TxtPelangganAlamat"), 840);
    m_telpon = makePanelLine(this, QStringLiteral("Label5"), QStringLiteral("Telpon Pelanggan"),
                             QStringLiteral("TxtPelangganTelpon"), 1200);
    m_total = makePanelLine(this, QStringLiteral("Label7"),
                            QStringLiteral("Total Tunai Angsuran "),
                            QStringLiteral("TxtTotalTunai"), 1560);
    load();
}

void EeLaporanBayarPiutang::TampilkanDataPelangganTerpilih()
{
    const auto connection = mainConnection();
    const std::optional<CustomerContact> found =
        connection ? customerContact(*connection, TrimBlanks(m_customer->currentText()))
                   : std::nullopt;
    // The details shown stay while the connection is gone; the fill then says so.
    if (!found && connection && !connection->isOpen())
        return;
    if (!found) {
        m_kode->setText(m_customer->currentText());
        for (QLabel *label : {m_nama, m_alamat, m_telpon})
            label->clear();
        return;
    }
    m_kode->setText(TrimBlanks(found->kode));
    m_nama->setText(TrimBlanks(found->nama));
    m_alamat->setText(TrimBlanks(found->alamat));
    m_telpon->setText(TrimBlanks(found->telpon));
}

void EeLaporanBayarPiutang::beforeFill()
{
    TampilkanDataPelangganTerpilih();
}

Statement EeLaporanBayarPiutang::listStatement(const SqlDialect &dialect) const
{
    return instalmentListStatement(
        dialect, {picker(0)->date(), picker(1)->date(), m_customer->currentText()});
}

CompactRows EeLaporanBayarPiutang::readRows(RecordSet &result)
{
    CompactRows rows(COperator + 1);
    const QSqlRecord record = result.record();
    const auto at = [&record](const char *column) {
        return record.indexOf(QLatin1String(column));
    };
    const int faktur = at(Col::Faktur), tanggal = at(Col::Tanggal),
              piutang = at(Col::FakturPiutang), kode = at(Col::PelangganKode),
              nama = at(Col::PelangganNama), tunai = at(Col::Tunai),
              operatorName = at(Col::Operator);
    const auto value = [&result](int column) {
        return column < 0 ? QVariant() : result.value(column);
    };
    int number = 0;
    while (result.next()) {
        const QVariant day = value(tanggal);
        rows.addCell(QString::number(++number));
        rows.addCell(cellText(value(faktur)));
        rows.addCell(dayCell(day));
        rows.addCell(cellText(value(piutang)));
        rows.addCell(cellText(value(kode)));
        rows.addCell(cellText(value(nama)));
        rows.addCell(tunaiCell(value(tunai)));
        rows.addCell(cellText(value(operatorName)));
    }
    return rows;
}

void EeLaporanBayarPiutang::afterFill()
{
    if (rows()->rowCount() == 0)
        m_total->clear();
    else
        m_total->setText(columnTotal(CTunai).grouped(QLatin1Char(',')));
}

InstalmentHistoryView EeLaporanBayarPiutang::view() const
{
    InstalmentHistoryView v;
    v.rows = rows();
    v.heading = m_title->text();
    v.periodStart = picker(0)->box()->text();
    v.periodEnd = picker(1)->box()->text();
    v.customer = m_customer->currentText();
    v.name = m_nama->text();
    v.address = m_alamat->text();
    v.telephone = m_telpon->text();
    return v;
}

void EeLaporanBayarPiutang::CetakLAPORAN()
{
    printInstalmentHistory(view());
}

void focusInstalmentHistory()
{
    if (Shell *main = shell())
        main->openChild(QLatin1String(EeLaporanBayarPiutang::staticMetaObject.className()),
                        [] { return new EeLaporanBayarPiutang; });
}
