#include "money/DdPiutang.h"

#include "app/ConnectionLost.h"
#include "app/Windows.h"
#include "base/Seams.h"
#include "base/TextValues.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"
#include "data/SqlValues.h"
#include "master/CustomerStore.h"
#include "money/DdPiutangBayar.h"
#include "money/EeLaporanBayarPiutang.h"
#include "money/PaymentNumber.h"
#include "ui/BubbleButton.h"
#include "ui/DateMirror.h"
#include "ui/FilterCombo.h"
#include "ui/Fonts.h"
#include "ui/KeptValues.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

namespace {

const QString kPaidUp = QStringLiteral("Lunas");

// Digits alone, with a sign at most: an amount that adds no fraction to a sum.
bool isWholeAmount(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!(c.isDigit() && c.unicode() < 128) && !(i == 0 && c == QLatin1Char('-')))
            return false;
    }
    return true;
}

const QString kAll = QStringLiteral("SEMUA");
const QChar kGroup = QLatin1Char(',');
const QRgb kOverdue = qRgb(255, 0, 0);
const QRgb kNotDue = qRgb(0, 0, 0);

enum Cell { CNo, CFaktur, CTanggal, CTempo, CJatuhTempo, CKode, CNama, CAwal, CDibayar, CSisa,
            CKeterangan, COperator, CStatus, CKept };

ListWindowConfig receivableListConfig()
{
    ListWindowConfig c;
    c.table = QLatin1String(Tbl::Piutang);
    c.titleName = QStringLiteral("Label1");
    c.titleText = QStringLiteral("PIUTANG");
    c.titleLeftTwips = 3600;
    c.titlePoints = 15.75;
    c.columns = {{QStringLiteral("No"), 600, {}},
                 {QStringLiteral("Faktur"), 1500, QLatin1String(Col::Faktur)},
                 {QStringLiteral("Tanggal"), 1500, QLatin1String(Col::Tanggal)},
                 {QStringLiteral("Tempo"), 1500, QLatin1String(Col::Tempo)},
                 {QStringLiteral("JatuhTempo"), 1500, QLatin1String(Col::JatuhTempo)},
                 {QStringLiteral("Kode Pelanggan"), 1500, QLatin1String(Col::PelangganKode)},
                 {QStringLiteral("Nama Pelanggan"), 2000, QLatin1String(Col::PelangganNama)},
                 {QStringLiteral("Piutang Awal"), 1500, QLatin1String(Col::PiutangAwal)},
                 {QStringLiteral("Telah Dibayar"), 1500, QLatin1String(Col::PiutangDibayar)},
                 {QStringLiteral("Sisa Piutang"), 1500, QLatin1String(Col::Piutang)},
                 {QStringLiteral("keterangan"), 1500, QLatin1String(Col::Keterangan)},
                 {QStringLiteral("Operator"), 1500, QLatin1String(Col::Operator)},
                 {QStringLiteral("Status"), 1500, QLatin1String(Col::Status)}};
    c.keyField = QLatin1String(Col::Faktur);
    c.entryButtons = false;
    c.hasRefresh = false;
    c.listTwips = QPoint(120, 1320);
    c.listHeightMarginTwips = 2500;
    c.searchHintOnFocusOut = true;
    c.searchHintAtActivation = false;
    return c;
}

int storedAt(const char *column)
{
    return int(receivableColumns().indexOf(QLatin1String(column)));
}

// The stored columns whose shown cell is their stored text, untouched.
const KeptValues &keptReceivable()
{
    static const KeptValues kept = [] {
        QVector<int> shown(receivableColumns().size(), -1);
        shown[storedAt(Col::Faktur)] = CFaktur;
        shown[storedAt(Col::Tempo)] = CTempo;
        shown[storedAt(Col::PelangganKode)] = CKode;
        shown[storedAt(Col::PelangganNama)] = CNama;
        shown[storedAt(Col::Keterangan)] = CKeterangan;
        shown[storedAt(Col::Operator)] = COperator;
        shown[storedAt(Col::Status)] = CStatus;
        return KeptValues(shown);
    }();
    return kept;
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, int left, int top,
                  const QString &colour, const QString &fontName = QStringLiteral("MS Sans Serif"),
                  double points = 8.25)
{
    auto *label = new QLabel(text, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    label->setFont(sizedFont(fontName, points));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour));
    label->move(twips(left), twips(top));
    label->adjustSize();
    return label;
}

const QString kBlue = QStringLiteral("rgb(0,0,255)");
const QString kDarkBlue = QStringLiteral("rgb(0,0,128)");

BubbleButton *makeButton(QWidget *parent, const QString &name, const QString &caption,
                         const QRect &place, int style)
{
    auto *button = new BubbleButton(parent);
    button->setObjectName(name);
    button->setCaption(caption);
    button->setFont(sizedFont(QStringLiteral("Tahoma"), 9));
    button->setStyle(style);
    button->setGeometry(twips(place.x()), twips(place.y()), twips(place.width()),
                        twips(place.height()));
    return button;
}

// An amount as the list shows it: whole, grouped; no value leaves the cell empty.
QString amountCell(const QVariant &value)
{
    if (value.isNull())
        return {};
    return groupedAmountText(value.toString(), kGroup);
}

} // namespace

QString receivableGoneText()
{
    return QStringLiteral("Data piutang sudah berubah atau terhapus, silakan buka lagi");
}

DdPiutang::DdPiutang(QWidget *parent) : ListWindow(receivableListConfig(), parent)
{
    setObjectName(QStringLiteral("DdPiutang"));
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setGeometry(twips(120, 120, 3375, 1095));
    makeLabel(frame, {}, QStringLiteral("MULAI TGL"), 120, 120, kBlue);
    makeLabel(frame, {}, QStringLiteral("S/D TGL"), 120, 600, kBlue);
    m_tanggal1 = new DateMirror(frame, QStringLiteral("TxtTanggal1"), QStringLiteral("TxtTgl1"),
                                QRect(1200, 120, 2055, 375), 1695);
    m_tanggal2 = new DateMirror(frame, QStringLiteral("TxtTanggal2"), QStringLiteral("TxtTgl2"),
                                QRect(1200, 600, 2055, 375), 1695);

    const QString sans = QStringLiteral("MS Sans Serif");
    makeLabel(this, QStringLiteral("Label2"), QStringLiteral("PELANGGAN"), 3600, 480,
              QStringLiteral("black"), sans, 9.75);
    m_pelanggan = new QComboBox(this);
    m_pelanggan->setObjectName(QStringLiteral("TxtPelangganKode"));
    m_pelanggan->setEditable(true);
    m_pelanggan->setInsertPolicy(QComboBox::NoInsert);
    m_pelanggan->setCompleter(nullptr);
    m_pelanggan->setFont(sizedFont(sans, 9.75));
    m_pelanggan->setGeometry(twips(3600, 720, 1575, 360));

    const auto customerLabel = [this](const char *name, int top) {
        QLabel *label = makeLabel(this, QLatin1String(name), QString(), 5280, top, kDarkBlue);
        label->setGeometry(twips(5280, top, 1530, 195));
        return label;
    };
    m_nama = customerLabel("TxtPelangganNama", 360);
    m_alamat = customerLabel("TxtPelangganAlamat", 600);
    m_telpon = customerLabel("TxtPelangganTelpon", 840);

    const auto total = [this](const QString &caption, const char *name, int top) {
        makeLabel(this, {}, caption, 7080, top, kDarkBlue);
        makeLabel(this, {}, QStringLiteral(":"), 8160, top, kDarkBlue);
        QLabel *value = makeLabel(this, QLatin1String(name), QStringLiteral("0"), 8400, top,
                                  kDarkBlue);
        value->setGeometry(twips(8400, top, 1455, 195));
        return value;
    };
    m_totalAwal = total(QStringLiteral("Piutang Awal"), "TxtTotalPiutangAwal", 360);
    m_totalDibayar = total(QStringLiteral("Telah dibayar"), "TxtTotalPiutangDibayar", 600);
    m_totalSisa = total(QStringLiteral("Sisa Piutang"), "TxtTotalPiutang", 840);

    const QString verdana = QStringLiteral("Verdana");
    for (const auto &[colour, top] : {std::pair{QStringLiteral("black"), 165},
                                      std::pair{QStringLiteral("red"), 405}}) {
        auto *square = new QFrame(this);
        square->setStyleSheet(QStringLiteral("background: %1;").arg(colour));
        square->setGeometry(twips(9960, top, 135, 135));
    }
    makeLabel(this, QStringLiteral("Label7"), QStringLiteral("Belum jatuh tempo (belum lunas)"),
              10200, 120, QStringLiteral("black"), verdana);
    makeLabel(this, QStringLiteral("Label8"), QStringLiteral("Sudah jatuh tempo (belum lunas)"),
              10200, 360, QStringLiteral("black"), verdana);

    m_cetak = makeButton(this, QStringLiteral("CmdCetak"), QStringLiteral("Cetak"),
                         {9960, 720, 615, 255}, 7);
    m_bayar = makeButton(this, QStringLiteral("CmdBayar"), QStringLiteral("Bayar"),
                         {120, 0, 1455, 375}, 7);
    m_daftarBayar = makeButton(this, QStringLiteral("CmdDaftarBayar"),
                               QStringLiteral("Daftar Angsuran"), {2000, 0, 1575, 375}, 6);
    m_daftarBayar->setColorButtonUp(0xDAB08E);
    m_daftarBayar->setColorButtonHover(0xFAF5E6);
    m_daftarBayar->setColorButtonDown(0xFAF5E6);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(300);
    m_tanggal1->follow(m_timer);
    m_tanggal2->follow(m_timer);

    load();
    const QDate today = Seams::clock().now().date();
    m_tanggal1->setDate(today.addDays(-360));
    m_tanggal2->setDate(today);
    m_tanggal1->mirror();
    m_tanggal2->mirror();
    TampilkanPelanggan();
    AturKetersediaanTombol();

    for (DateMirror *mirror : {m_tanggal1, m_tanggal2})
        connect(mirror->picker(), &QDateEdit::dateChanged, this, &DdPiutang::IsiLV1);
    connect(m_pelanggan, &QComboBox::editTextChanged, this, &DdPiutang::customerChanged);
    connect(m_pelanggan, &QComboBox::activated, this, &DdPiutang::customerChanged);
    connect(m_cetak, &BubbleButton::Click, this, &DdPiutang::CetakLAPORAN);
    connect(m_bayar, &BubbleButton::Click, this, &DdPiutang::Bayar);
    connect(m_daftarBayar, &BubbleButton::Click, this, &DdPiutang::DaftarAngsuran);
    m_timer->start();
}

DdPiutang::~DdPiutang()
{
    // The combo and pickers report their last changes while the window goes.
    disconnect(m_pelanggan, nullptr, this, nullptr);
    for (DateMirror *mirror : {m_tanggal1, m_tanggal2})
        disconnect(mirror->picker(), nullptr, this, nullptr);
}

void DdPiutang::Activate()
{
    ListWindow::Activate();
    // The connection has said it is gone; the rows shown stay.
    if (rightsRead())
        IsiLV1();
}

void DdPiutang::TampilkanPelanggan()
{
    const auto connection = mainConnection();
    const std::optional<QStringList> customers =
        connection ? customerCodes(*connection) : std::nullopt;
    // A list that cannot be read leaves the filter as it is.
    if (!customers && connection && !connection->isOpen())
        return;
    refillFilterCombo(m_pelanggan, QStringList{kAll} + customers.value_or(QStringList()), kAll);
}

void DdPiutang::TampilkanPelangganName()
{
    std::optional<CustomerContact> contact;
    const auto connection = mainConnection();
    if (connection)
        contact = customerContact(*connection, TrimBlanks(m_pelanggan->currentText()));
    // The details shown stay while the connection is gone; the fill then says so.
    if (!contact && connection && !connection->isOpen())
        return;
    m_nama->setText(contact ? contact->nama : QString());
    m_alamat->setText(contact ? contact->alamat : QString());
    m_telpon->setText(contact ? contact->telpon : QString());
}

void DdPiutang::customerChanged()
{
    TampilkanPelangganName();
    IsiLV1();
}

QString DdPiutang::listStatement(QVariantList &parameters) const
{
    const auto connection = mainConnection();
    const Statement list = receivableListStatement(
        dialectOf(connection.get()),
        {m_tanggal1->date(), m_tanggal2->date(), m_pelanggan->currentText()});
    parameters = list.parameters;
    return list.sql;
}

Statement DdPiutang::searchQuery(const QString &typed) const
{
    const auto connection = mainConnection();
    return receivableSearchStatement(dialectOf(connection.get()), m_tanggal1->date(),
                                     m_tanggal2->date(), typed);
}

CompactRows DdPiutang::readRows(RecordSet &result, bool search)
{
    const int stored = int(receivableColumns().size());
    const int faktur = storedAt(Col::Faktur), tanggal = storedAt(Col::Tanggal),
              tempo = storedAt(Col::Tempo), jatuhTempo = storedAt(Col::JatuhTempo),
              kode = storedAt(Col::PelangganKode), nama = storedAt(Col::PelangganNama),
              awal = storedAt(Col::PiutangAwal), dibayar = storedAt(Col::PiutangDibayar),
              sisa = storedAt(Col::Piutang), keterangan = storedAt(Col::Keterangan),
              operatorName = storedAt(Col::Operator), status = storedAt(Col::Status);
    const KeptValues &kept = keptReceivable();
    const QDate today = Seams::clock().now().date();
    CompactRows rows(CKept + 1);
    ExactSum sumAwal, sumDibayar, sumSisa;
    int number = 0;
    QString hidden;
    QVariantList values(stored);
    while (result.next()) {
        for (int c = 0; c < stored; ++c)
            values[c] = result.value(c);
        rows.addCell(QString::number(++number));
        rows.addCell(::cellText(values.at(faktur)));
        rows.addCell(dayCell(values.at(tanggal)));
        rows.addCell(::cellText(values.at(tempo)));
        const QDate due = values.at(jatuhTempo).isNull() ? QDate()
                                                         : readDate(values.at(jatuhTempo));
        rows.addCell(due.isValid() ? formatDdMmYyyy(due) : QString());
        rows.addCell(::cellText(values.at(kode)));
        rows.addCell(::cellText(values.at(nama)));
        rows.addCell(amountCell(values.at(awal)));
        rows.addCell(amountCell(values.at(dibayar)));
        rows.addCell(amountCell(values.at(sisa)));
        rows.addCell(::cellText(values.at(keterangan)));
        rows.addCell(::cellText(values.at(operatorName)));
        rows.addCell(::cellText(values.at(status)));
        kept.encodeInto(hidden, values);
        rows.addCell(hidden);
        rows.setRowColour(number - 1, due.isValid() && due <= today ? kOverdue : kNotDue);
        if (search)
            continue;
        if (!values.at(awal).isNull())
            sumAwal.add(values.at(awal).toString());
        if (!values.at(dibayar).isNull())
            sumDibayar.add(values.at(dibayar).toString());
        if (!values.at(sisa).isNull()) {
            // The open total is brought to whole units after every row, not only at the end;
            // a whole amount leaves it whole.
            const QString open = values.at(sisa).toString();
            sumSisa.add(open);
            if (!isWholeAmount(open)) {
                const QString whole = sumSisa.rounded();
                sumSisa = ExactSum();
                sumSisa.add(whole);
            }
        }
    }
    if (!search) {
        m_awal = sumAwal;
        m_dibayar = sumDibayar;
        m_sisa = sumSisa;
    }
    return rows;
}

void DdPiutang::afterFill(bool search)
{
    // A search leaves the totals of the last fill.
    if (search)
        return;
    m_totalAwal->setText(m_awal.grouped(kGroup));
    m_totalDibayar->setText(m_dibayar.grouped(kGroup));
    m_totalSisa->setText(m_sisa.grouped(kGroup));
}

StoredReceivable DdPiutang::storedRow(int row) const
{
    StoredReceivable stored;
    stored.values = keptReceivable().decode(*m_model, row, CKept);
    return stored;
}

void DdPiutang::Bayar()
{
    const int row = selectedRow();
    if (row < 0) {
        showMessage(QStringLiteral("Daftar Piutang Kosong !     "), QString(), MsgIcon::None,
                    this);
        return;
    }
    const auto connection = mainConnection();
    const std::optional<StoredReceivable> receivable =
        connection ? readReceivable(*connection, storedRow(row)) : std::nullopt;
    // A row that could not be read has not changed: the dialog does not open, and why.
    if (!receivable && saidConnectionLost(connection.get(), this))
        return;
    if (!receivable
        || TrimBlanks(receivable->text(Col::Status)).compare(kPaidUp, Qt::CaseInsensitive) == 0) {
        // Paid up, removed or unreadable since the fill: a payment needs the row as it is.
        showMessage(receivableGoneText(), QStringLiteral("Bayar"), MsgIcon::Warning, this);
        IsiLV1();
        return;
    }
    const QDateTime now = Seams::clock().now();
    const QString number = paymentNumber(receivable->text(Col::Faktur), now);
    Windows::instance<DdPiutangBayar>()->openFor(this, *receivable, number, now.date());
}

void DdPiutang::DaftarAngsuran()
{
    focusInstalmentHistory();
}

ReceivablesView DdPiutang::view() const
{
    ReceivablesView v;
    v.rows = m_model;
    v.periodStart = m_tanggal1->box()->text();
    v.periodEnd = m_tanggal2->box()->text();
    v.customer = m_pelanggan->currentText();
    v.customerName = m_nama->text();
    v.customerAddress = m_alamat->text();
    v.customerPhone = m_telpon->text();
    v.totalInitial = m_totalAwal->text();
    v.totalPaid = m_totalDibayar->text();
    v.totalOpen = m_totalSisa->text();
    return v;
}

void DdPiutang::CetakLAPORAN()
{
    printReceivables(view());
}

void DdPiutang::editRow(int)
{
    Bayar();
}

void DdPiutang::openEntry(bool, const RecordSet *) {}

void DdPiutang::rowDoubleClicked()
{
    Bayar();
}

void DdPiutang::resizeEvent(QResizeEvent *event)
{
    ListWindow::resizeEvent(event);
    for (BubbleButton *button : {m_bayar, m_daftarBayar})
        button->move(button->x(), m_keluar->y());
}
