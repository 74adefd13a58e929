/*
 * Builds the entry dialog of one customer and saves it as a new row or as a change of the row
 * selected in the list. Each save checks the fields, collects the values, asks whether the code is
 * taken and then writes; a refusal or a failed write leaves the dialog open for correction. A
 * change of code is first checked against the customer's open rentals and debts, which are found
 * by the old code. Success ends in saved(), which closes the dialog and refills the list that
 * opened it.
 */
#include "master/BbPelangganInput.h"

#include "base/Seams.h"
#include "base/TextValues.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "master/BbPelanggan.h"
#include "master/CustomerStore.h"
#include "frames/EntrySave.h"
#include "frames/ListWindow.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

const QString kDuplicate =
    QStringLiteral("Data dengan kode yang sama sudah ada dalam daftar !!");

// Reads a table for a choice list; there is nothing here to fill.
void readChoices(const char *table)
{
    if (const auto connection = mainConnection())
        choiceValues(*connection, QLatin1String(table), QLatin1String(table));
}

// Refuses, with its message, a new code for a customer whose rentals or debts are open:
// the return and the payments find them by the old code.
bool renameAllowed(const QString &oldCode, QWidget *parent)
{
    QString why;
    // Without a connection nothing counts as open and the rename is let through; the caller's
    // write then yields notConnected(), so no code changes.
    const auto connection = mainConnection();
    const Lookup<CustomerOpen> open = connection
                                          ? customerOpenUnderCode(*connection, oldCode)
                                          : Lookup<CustomerOpen>::of(CustomerOpen::Nothing);
    // Rentals or debts that could not be read may be there: the code stays.
    if (open.failed()) {
        showMessage(QStringLiteral("Data tidak tersimpan: ") + open.failure,
                    QStringLiteral("Gagal"), MsgIcon::Warning, parent);
        return false;
    }
    // The two open cases only choose the message and share the refusal below; Nothing returns at
    // once.
    switch (*open.found) {
    case CustomerOpen::Rentals:
        why = QStringLiteral("Pelanggan ini masih menyewa barang yang belum kembali, kodenya "
                             "tidak bisa diubah.");
        break;
    case CustomerOpen::Receivable:
        why = QStringLiteral("Pelanggan ini masih mempunyai piutang yang belum lunas, kodenya "
                             "tidak bisa diubah.");
        break;
    case CustomerOpen::Nothing: return true;
    }
    showMessage(why, QStringLiteral("Gagal"), MsgIcon::Warning, parent);
    return false;
}

} // namespace

// Keeps the number and drops whatever else was typed around it as far as Val does. The value must
// fit PlainNumber, which checksPass() makes sure of before a save gets here.
QString storedMarkup(const QString &typed)
{
    return PlainNumber(Val(typed));
}

BbPelangganInput::BbPelangganInput(QWidget *parent)
    : EntryDialog(QStringLiteral("BbPelangganInput"), 7680, 5745, parent)
{
    const QFont labelFont = sizedFont(QStringLiteral("Arial"), 9.75);
    const auto label = [&](const QString &text, int top) {
        auto *l = new QLabel(text, this);
        l->setFont(labelFont);
        l->setStyleSheet(QStringLiteral("background: transparent;"));
        l->move(twips(360), twips(top));
        l->adjustSize();
        return l;
    };
    label(QStringLiteral("Kode"), 600);
    label(QStringLiteral("Nama "), 960);
    label(QStringLiteral("Alamat"), 1320);
    label(QStringLiteral("Telpon"), 1920);
    label(QStringLiteral("Keterangan"), 2280);
    // The run of blanks leaves room for the markup field, which covers 1680 to 1680 + 720 = 2400
    // twips. Changing the font, the wording or the field's width means counting the blanks again.
    label(QStringLiteral("Markup harga                %  dari harga pokok"), 3480);

    const QFont boxFont = sizedFont(QStringLiteral("MS Sans Serif"), 9.75);
    const QString white = QStringLiteral("background: white;");
    // Gives the single-line fields a common left edge at 1680; the notes field is another widget
    // type and repeats that edge by hand.
    const auto box = [&](const QString &name, int top, int width, int height) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setFont(boxFont);
        edit->setStyleSheet(white);
        edit->setGeometry(twips(1680), twips(top), twips(width), twips(height));
        return edit;
    };
    QFont bold = boxFont;
    bold.setBold(true);
    m_kode = box(QStringLiteral("TxtKode"), 600, 2280, 315);
    m_kode->setFont(bold);
    m_nama = box(QStringLiteral("TxtNama"), 960, 5640, 315);
    m_alamat = box(QStringLiteral("TxtAlamat"), 1320, 5640, 555);
    m_telpon = box(QStringLiteral("TxtTelpon"), 1920, 5640, 315);
    m_keterangan = new QPlainTextEdit(this);
    m_keterangan->setObjectName(QStringLiteral("TxtKeterangan"));
    m_keterangan->setFont(boxFont);
    m_keterangan->setStyleSheet(white);
    // Otherwise Tab would be typed into the notes instead of moving on to the markup field.
    m_keterangan->setTabChangesFocus(true);
    m_keterangan->setGeometry(twips(1680), twips(2280), twips(5640), twips(795));
    // Lies over the blanks of its label, so that the line reads words, field, "%".
    m_markup = box(QStringLiteral("TxtMarkup"), 3480, 720, 315);
    m_markup->setFont(bold);
    // The starting value for a new customer; for an existing one the list's openEntry() puts the
    // stored markup over it.
    m_markup->setText(QStringLiteral("10"));
    m_markup->raise();

    addButtons(1680, 5280, 4560);
    setFieldOrder({m_kode, m_nama, m_alamat, m_telpon, m_keterangan, m_markup});
    finishSetup();
    IsiKelas();
    IsiFakultas();
    IsiJurusan();
    IsiProdi();
}

void BbPelangganInput::IsiKelas()
{
    readChoices(Tbl::KELAS);
}

void BbPelangganInput::IsiFakultas()
{
    readChoices(Tbl::Fakultas);
}

void BbPelangganInput::IsiJurusan()
{
    readChoices(Tbl::Jurusan);
}

void BbPelangganInput::IsiProdi()
{
    readChoices(Tbl::Prodi);
}

// The first failing field ends the check and is handed to refuse() with its message. Code and name
// must hold more than blanks; the markup is tested only for having a plain form, not for its sign.
bool BbPelangganInput::checksPass()
{
    if (TrimBlanks(m_kode->text()).isEmpty())
        return refuse(QStringLiteral("     Kode harus diisi     "), m_kode);
    if (TrimBlanks(m_nama->text()).isEmpty())
        return refuse(QStringLiteral("     Nama harus diisi     "), m_nama);
    // A markup that is not finite or too long to store has no plain form to keep.
    if (!FitsPlainNumber(Val(m_markup->text())))
        return refuse(QStringLiteral("     Markup harga tidak valid     "), m_markup);
    return true;
}

// The order must follow CustomerFields, as the values are positional. Only the code loses its
// surrounding blanks; the notes keep their line breaks.
CustomerFields BbPelangganInput::rowValues() const
{
    return {TrimBlanks(m_kode->text()), m_nama->text(),
            m_alamat->text(),           m_telpon->text(),
            m_keterangan->toPlainText(), storedMarkup(m_markup->text())};
}

void BbPelangganInput::MenyimpanDataPELANGGANBaruFresh()
{
    if (!checksPass())
        return;
    const CustomerFields customer = rowValues();
    // Asked before the insert so that a taken code gets its own message; the empty text stands for
    // the earlier code, which a new customer does not have.
    if (refuseTakenCode(this, QLatin1String(Tbl::MASTERPELANGGAN), customer.kode, QString(),
                        kDuplicate))
        return;
    const auto connection = mainConnection();
    const WriteResult insert =
        connection ? insertCustomer(*connection, customer) : WriteResult::notConnected();
    if (!insert.ok) {
        // The duplicate text is needed here as well, because the code can be taken by another user
        // after the check above.
        reportFailedSave(this, QLatin1String(Tbl::MASTERPELANGGAN), customer.kode, QString(),
                         insert.error, kDuplicate);
        return;
    }
    saved();
}

void BbPelangganInput::MenyimpanDataPELANGGANHasilEditan()
{
    if (!checksPass())
        return;
    const QString table = QLatin1String(Tbl::MASTERPELANGGAN);
    // Read from the list's selection when saving, not when the dialog opened; it is empty if there
    // is no list.
    const QString oldCode = list() ? TrimBlanks(list()->selectedCode()) : QString();
    const CustomerFields customer = rowValues();
    const QString newCode = customer.kode;
    // A change of letter case alone is no rename: "p01" to "P01" skips the question, "p01" to
    // "p02" asks it. With an empty old code there is no customer to ask about.
    if (!oldCode.isEmpty() && newCode.compare(oldCode, Qt::CaseInsensitive) != 0
        && !renameAllowed(oldCode, this))
        return;
    if (refuseTakenCode(this, table, newCode, oldCode, kDuplicate))
        return;
    const auto connection = mainConnection();
    const WriteResult update = connection ? updateCustomer(*connection, oldCode, customer)
                                          : WriteResult::notConnected();
    if (!update.ok) {
        reportFailedSave(this, table, newCode, oldCode, update.error, kDuplicate);
        return;
    }
    // A server counts only changed rows, so an unchanged row that still exists saved.
    if (update.rowsAffected == 0 && (oldCode.isEmpty() || !codeTaken(table, oldCode, {}))) {
        // Reached when no row changed and the old code is empty or no longer in the table, for
        // instance after another user deleted the customer while this dialog was open. Saving
        // without any edit finds the old code still there and goes on to saved().
        showMessage(QStringLiteral("Data tidak tersimpan: pelanggan dengan kode ini tidak ada "
                                   "lagi."),
                    QStringLiteral("Gagal"), MsgIcon::Warning, this);
        return;
    }
    saved();
}

void BbPelangganInput::saved()
{
    showMessage(QStringLiteral("  Data berhasil disimpan       "), QString(),
                MsgIcon::Information, this);
    // Fetched before close() and held in a QPointer, which turns null by itself if the list window
    // is destroyed in the meantime; the refill after closing is then skipped.
    const QPointer<ListWindow> refilled = list();
    close();
    if (refilled)
        refilled->IsiLV1();
}

#include "moc_BbPelangganInput.cpp"
