/*
 * Shows the customers in a list window whose table, columns, search fields and rights come from
 * one configuration. The overrides add what is special to customers: a reason against deleting one
 * with open rentals or debts, a notice naming what was deleted, which a timer hides after two
 * seconds, and the copying of a record into the entry dialog. The constructor fills the list last,
 * once the notice and its timer exist.
 */
#include "master/BbPelanggan.h"

#include "frames/Windows.h"
#include "base/Seams.h"
#include "base/TextValues.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "master/BbPelangganInput.h"
#include "master/CustomerStore.h"
#include "ui/BubbleButton.h"
#include "ui/PixelCanvas.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

ListWindowConfig customerListConfig()
{
    ListWindowConfig c;
    c.table = QLatin1String(Tbl::MASTERPELANGGAN);
    c.titleName = QStringLiteral("LblHeader");
    c.titleText = QStringLiteral("PELANGGAN");
    // The first column names no database column. afterDelete() picks cells by position, so moving
    // one of the first five columns changes what its notice says.
    c.columns = {listColumn("NO", 800),
                 listColumn("KODE", 2000, Col::Kode),
                 listColumn("NAMA", 2500, Col::Nama),
                 listColumn("ALAMAT", 2500, Col::Alamat),
                 listColumn("TELPON/HP", 2000, Col::Telpon),
                 listColumn("KETERANGAN", 2500, Col::keterangan),
                 listColumn("MARKUP HARGA", 2500, Col::Markup).showsOwn(markupCell)};
    // The markup is shown in the list but is not among the searched columns.
    c.searchFields = {QLatin1String(Col::Kode), QLatin1String(Col::Nama),
                      QLatin1String(Col::Telpon), QLatin1String(Col::Alamat),
                      QLatin1String(Col::keterangan)};
    c.addRight = QLatin1String(Col::pelangganA);
    c.editRight = QLatin1String(Col::pelangganB);
    c.deleteRight = QLatin1String(Col::pelangganC);
    c.deleteQuestionCells = 6;
    c.refreshAtListEdge = true;
    return c;
}

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

// NULL is tested first, because toString() would turn it into an empty text and the percent sign
// would still be added. A stored 10 shows as "10  %".
QString markupCell(const QVariant &stored)
{
    if (stored.isNull())
        return {};
    return PlainNumberOf(stored.toString()) + QStringLiteral("  %");
}

BbPelanggan::BbPelanggan(QWidget *parent) : ListWindow(customerListConfig(), parent)
{
    QFont sans(QStringLiteral("MS Sans Serif"));
    sans.setPointSizeF(8.25);
    m_refresh->setFont(sans);
    m_refresh->setForeColor(rgbColor(0, 0, 255));
    m_refresh->setGeometry(m_refresh->x(), twips(240), twips(735), twips(375));

    m_informasi = new QLabel(QStringLiteral("   "), this);
    m_informasi->setObjectName(QStringLiteral("TxtInformasi"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(14.25);
    m_informasi->setFont(arial);
    m_informasi->setStyleSheet(
        QStringLiteral("color: rgb(255,128,0); background: rgb(255,224,192);"));
    m_informasi->move(twips(9960), twips(120));
    m_informasi->adjustSize();
    m_informasi->hide();

    m_timerInformasi = new QTimer(this);
    m_timerInformasi->setObjectName(QStringLiteral("TimerInformasi"));
    m_timerInformasi->setInterval(2000);
    // A QTimer repeats by default, so the handler stops it: one start gives one hiding.
    connect(m_timerInformasi, &QTimer::timeout, this, [this] {
        m_timerInformasi->stop();
        m_informasi->hide();
    });

    load();
    m_title->setText(QStringLiteral("PELANGGAN"));
    m_title->adjustSize();
    IsiLV1();
}

// Answers with the reason as text; an empty text means that nothing open was found under the code.
QString BbPelanggan::deleteRefusal(const QString &code) const
{
    const auto connection = mainConnection();
    const Lookup<CustomerOpen> open = connection ? customerOpenUnderCode(*connection, code)
                                                 : Lookup<CustomerOpen>::of(CustomerOpen::Nothing);
    // A customer whose rentals or debts could not be read may have some: not deleted.
    if (open.failed())
        return QStringLiteral("Data tidak dihapus: ") + open.failure;
    switch (*open.found) {
    case CustomerOpen::Rentals:
        return QStringLiteral("Pelanggan ini masih menyewa barang yang belum kembali, "
                              "tidak bisa dihapus.");
    case CustomerOpen::Receivable:
        return QStringLiteral("Pelanggan ini masih mempunyai piutang yang belum lunas, "
                              "tidak bisa dihapus.");
    case CustomerOpen::Nothing: break;
    }
    return {};
}

// Ends silently when no row is selected. The order in the condition matters: after a refusal by
// mayDelete(), deleteListRow() is not reached. The success message and the refill follow only if
// both agreed.
void BbPelanggan::DELETEHAPUS()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const QString code = selectedCode();
    if (!mayDelete(code) || !deleteListRow(row, code))
        return;
    showMessage(QStringLiteral("Data berhasil dihapus    "), QStringLiteral(" "),
                MsgIcon::Information, this);
    IsiLV1();
}

void BbPelanggan::afterDelete(const QStringList &cells)
{
    // Starting a timer that already runs begins its interval anew, so a second delete within the
    // two seconds still gets the full time for its notice.
    m_timerInformasi->start();
    m_informasi->show();
    // Skips cell 0, the running number, and joins cells 1 to 4 with blanks: code, name, address
    // and phone.
    const QString deleted = cells.mid(1, 4).join(QLatin1Char(' '));
    m_informasi->setText(QStringLiteral("Telah Dihapus: ") + deleted + kCrLf + kCrLf
                         + QStringLiteral("Telah berhasil dihapus"));
    // The label was last sized for its blank placeholder, so it has to be fitted to the new text.
    m_informasi->adjustSize();
}

// The fields are filled before openFor() shows the dialog for adding or changing. Without a record
// nothing is copied, and a NULL column leaves its field as it stands.
void BbPelanggan::openEntry(bool forAdd, const RecordSet *record)
{
    auto *dialog = Windows::instance<BbPelangganInput>();
    if (record) {
        const auto take = [record](const char *column, QLineEdit *field) {
            const QVariant value = record->value(QLatin1String(column));
            if (!value.isNull())
                field->setText(value.toString());
        };
        take(Col::Kode, dialog->TxtKode());
        take(Col::Nama, dialog->TxtNama());
        take(Col::Alamat, dialog->TxtAlamat());
        take(Col::Telpon, dialog->TxtTelpon());
        const QVariant notes = record->value(QLatin1String(Col::keterangan));
        if (!notes.isNull())
            dialog->TxtKeterangan()->setPlainText(notes.toString());
        // Goes through the same Val and PlainNumber as storedMarkup(), so the field shows the
        // number in the form a save writes.
        const QVariant markup = record->value(QLatin1String(Col::Markup));
        if (!markup.isNull())
            dialog->TxtMarkup()->setText(PlainNumber(Val(markup.toString())));
    }
    dialog->openFor(this, forAdd);
}

#include "moc_BbPelanggan.cpp"
