/*
 * Builds the entry dialog of one item and writes it as a new row or as a change of the row
 * selected in the list. Both saves check the fields first, then collect the values, ask whether
 * the code is taken and write through the main connection; a write that fails leaves the dialog
 * open, and one that succeeds ends in saved(), which refills the list and closes. The change save
 * also reads whether the item is out before it lets the code differ. The lookup lists are kept in
 * Windows under their class names, and a flag here records that one is open.
 */
#include "master/AaBarangInput.h"

#include "frames/ProgramState.h"
#include "base/Seams.h"
#include "base/TextValues.h"
#include "base/TypedAmount.h"
#include "frames/Windows.h"
#include "data/Database.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "master/AaBarangInputKategori.h"
#include "master/AaBarangInputPenerbit.h"
#include "master/AaBarangInputSumber.h"
#include "frames/EntrySave.h"
#include "frames/ListStore.h"
#include "master/ItemStore.h"
#include "frames/ListWindow.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kDuplicate = QStringLiteral("Data dengan kode yang sama sudah ada dalam daftar!");

} // namespace

// Goes through Val and back to text, so what is stored is the number as PlainNumber writes it, not
// the characters typed. checksPass() judges the same Val result, so the price checked is the price
// stored.
QString storedPrice(const QString &typed)
{
    return PlainNumber(Val(typed));
}

AaBarangInput::AaBarangInput(QWidget *parent)
    : EntryDialog(QStringLiteral("AaBarangInput"), 7005, 4485, parent)
{
    const QStringList labels{QStringLiteral("Kode Vidava"), QStringLiteral("Nama/Ket."),
                             QStringLiteral("Isi Vidava"),  QStringLiteral("Harga Pokok"),
                             QStringLiteral("Harga Jual"),  QStringLiteral("Status")};
    // Tops in twips, in the order of the labels. The two field builders below take an index into
    // this table, which keeps a field level with its label: row 4 gives 2160, beside "Harga Jual".
    const int rows[] = {720, 1080, 1440, 1800, 2160, 2640};
    for (int i = 0; i < labels.size(); ++i) {
        auto *label = new QLabel(labels.at(i), this);
        label->setFont(sizedFont(QStringLiteral("Arial"), 9.75, true));
        label->move(twips(360), twips(rows[i]));
    }
    const QFont boxFont = sizedFont(QStringLiteral("MS Sans Serif"), 9.75);
    const auto box = [&](const QString &name, int row, int width) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setFont(boxFont);
        edit->setGeometry(twips(1800), twips(rows[row]), twips(width), twips(315));
        return edit;
    };
    const auto choices = [&](const QString &name, int row, int width, const QStringList &items) {
        auto *combo = new QComboBox(this);
        combo->setObjectName(name);
        combo->setEditable(true);
        // Without this, Enter in the editable combo would add the typed text to its choices.
        combo->setInsertPolicy(QComboBox::NoInsert);
        // What is typed is stored as typed; no completer turns it into an entry.
        combo->setCompleter(nullptr);
        combo->addItems(items);
        combo->setGeometry(twips(1800), twips(rows[row]), twips(width), twips(315));
        return combo;
    };
    m_kode = box(QStringLiteral("TxtKode"), 0, 3600);
    QFont bold = boxFont;
    bold.setBold(true);
    m_kode->setFont(bold);
    m_nama = box(QStringLiteral("TxtNama"), 1, 3600);
    m_isi = choices(QStringLiteral("TxtIsi"), 2, 3615,
                    {QStringLiteral("Vedaruz"), QStringLiteral("Nitrogen"),
                     QStringLiteral("Acetylin"), QStringLiteral("-")});
    // Adding items to an empty combo selects the first one, so its text is cleared here; otherwise
    // an untouched field would be stored as "Vedaruz".
    m_isi->setEditText(QString());
    m_hargaPokok = box(QStringLiteral("TxtHargaPokok"), 3, 1560);
    m_hargaJual = box(QStringLiteral("TxtHargaJual"), 4, 1560);
    m_status = choices(QStringLiteral("TxtStatus"), 5, 1575,
                       {QStringLiteral("Ready"), QStringLiteral("Out")});
    m_status->setEditText(QStringLiteral("Ready"));

    addButtons(1800, 5040, 3600);
    // The publisher opener's button exists but is never shown, so nothing can press it.
    auto *publisher = button(QStringLiteral("CmdPenerbit"), QString(), 5520, 3600);
    publisher->setGeometry(twips(5520), twips(1440), twips(255), twips(285));
    publisher->setFocusPolicy(Qt::NoFocus);
    publisher->hide();
    connect(publisher, &BubbleButton::Click, this, &AaBarangInput::showPenerbit);
    // Takes the pointers themselves, so it has to come after all six fields are made.
    setFieldOrder({m_kode, m_nama, m_isi, m_hargaPokok, m_hargaJual, m_status});
    finishSetup();
}

// Stops at the first field that fails and hands it to refuse() with its message, so the user meets
// one message at a time, in the order of the fields. The contents and the status are not checked
// and may be empty.
bool AaBarangInput::checksPass()
{
    if (TrimBlanks(m_kode->text()).isEmpty())
        return refuse(QStringLiteral("     Kode harus diisi    "), m_kode);
    if (TrimBlanks(m_nama->text()).isEmpty())
        return refuse(QStringLiteral("     Nama harus diisi    "), m_nama);
    // A price that is not finite or too long to store is no price either.
    const QString costRefusal = typedAmountRefusal(m_hargaPokok->text());
    if (!costRefusal.isEmpty())
        return refuse(costRefusal, m_hargaPokok);
    const double cost = Val(m_hargaPokok->text());
    // The bound is strict: a cost of 0 is refused like a negative one. The size test is needed
    // because storedPrice() later writes this same number with PlainNumber.
    if (cost <= 0 || !FitsPlainNumber(cost))
        return refuse(QStringLiteral("    Isikan harga pokok   "), m_hargaPokok);
    const QString priceRefusal = typedAmountRefusal(m_hargaJual->text());
    if (!priceRefusal.isEmpty())
        return refuse(priceRefusal, m_hargaJual);
    const double price = Val(m_hargaJual->text());
    // The two prices are not compared, so a selling price below the cost is not refused here.
    if (price <= 0 || !FitsPlainNumber(price))
        return refuse(QStringLiteral("     Isikan harga jual   "), m_hargaJual);
    return true;
}

// The values are positional, so their order must follow ItemFields. Of the texts only the code is
// trimmed: typed with blanks around it, it is checked and stored without them.
ItemFields AaBarangInput::rowValues() const
{
    return {TrimBlanks(m_kode->text()), m_nama->text(), m_isi->currentText(),
            storedPrice(m_hargaPokok->text()), storedPrice(m_hargaJual->text()),
            m_status->currentText()};
}

void AaBarangInput::SimpanDataDVDFress()
{
    if (!checksPass())
        return;
    const ItemFields item = rowValues();
    // A new item has no earlier code, so an empty one is passed where the change save passes the
    // selected row's code.
    if (refuseTakenCode(this, QLatin1String(Tbl::MASTERBARANG), item.kode, QString(),
                        kDuplicate))
        return;
    const auto connection = mainConnection();
    const WriteResult insert =
        connection ? insertItem(*connection, item) : WriteResult::notConnected();
    if (!insert.ok) {
        // The duplicate message goes along once more, since another user can take the code between
        // the check above and the insert.
        reportFailedSave(this, QLatin1String(Tbl::MASTERBARANG), item.kode, QString(),
                         insert.error, kDuplicate);
        // The shared connection closed and opened again, in place.
        ReopenDatabaseConnection();
        return;
    }
    saved();
}

void AaBarangInput::SimpanHasilEdit()
{
    if (!checksPass())
        return;
    // The row to change is the one selected in the list at the moment of saving; without a list
    // the old code is empty.
    const QString oldCode = list() ? TrimBlanks(list()->selectedCode()) : QString();
    const ItemFields item = rowValues();
    const QString newCode = item.kode;
    // Without a connection the item counts as not out at this point; the write below then yields
    // notConnected() and nothing is saved.
    const auto connection = mainConnection();
    const Lookup<bool> out =
        connection ? itemIsOut(*connection, oldCode) : Lookup<bool>::of(false);
    // An item that may be out keeps its code: the save waits until it can be read.
    if (out.failed()) {
        showMessage(QStringLiteral("Data tidak tersimpan: ") + out.failure,
                    QStringLiteral("Gagal"), MsgIcon::Warning, this);
        return;
    }
    // The result is read only after failed() has been ruled out. Letter case does not count as a
    // new code: an item that is out may go from "ab1" to "AB1", but not to "ab2".
    if (*out.found && newCode.compare(oldCode, Qt::CaseInsensitive) != 0) {
        // The open rentals name the item by its code.
        showMessage(QStringLiteral("Barang ini sedang disewa (status Out), kodenya tidak bisa "
                                   "diubah."),
                    QStringLiteral("Gagal"), MsgIcon::Warning, this);
        return;
    }
    if (refuseTakenCode(this, QLatin1String(Tbl::MASTERBARANG), newCode, oldCode, kDuplicate))
        return;
    const WriteResult update =
        connection ? updateItem(*connection, oldCode, item) : WriteResult::notConnected();
    if (!update.ok) {
        reportFailedSave(this, QLatin1String(Tbl::MASTERBARANG), newCode, oldCode,
                         update.error, kDuplicate);
        return;
    }
    if (update.rowsAffected == 0) {
        showMessage(QStringLiteral("Data tidak tersimpan: barang dengan kode ini tidak ada lagi."),
                    QStringLiteral("Gagal"), MsgIcon::Warning, this);
        return;
    }
    saved();
}

void AaBarangInput::IsiSUMBER()
{
    // Read for a list of sources; there is nothing here to fill from it.
    if (const auto connection = mainConnection())
        lookupValues(*connection, QLatin1String(Tbl::SUMBER), QLatin1String(Col::SUMBER));
}

// Shows the one dialog of type T, making it on first use. The class name is the key in Windows,
// and the unchecked cast relies on nothing but a T being kept under it. A dialog found there keeps
// the closing callback it was made with, so readsSources matters only when the dialog is created.
template<typename T>
void AaBarangInput::showLookup(bool readsSources)
{
    const QString name = QLatin1String(T::staticMetaObject.className());
    auto *dialog = static_cast<T *>(Windows::find(name));
    if (!dialog) {
        // Its closing gives this dialog its input back; the sources are read again.
        dialog = new T(this, [this, readsSources] {
            setEnabledForInput(true);
            if (readsSources)
                IsiSUMBER();
        });
        Windows::remember(name, dialog);
    }
    dialog->show();
    dialog->activateWindow();
    // Stays false until the callback given above, or another caller of setEnabledForInput(), sets
    // it back.
    m_enabled = false;
}

void AaBarangInput::showKategori()
{
    showLookup<AaBarangInputKategori>();
}

void AaBarangInput::showSumber()
{
    // True makes the closing of this list call IsiSUMBER(), which is virtual, so a derived dialog
    // can do its own reading there.
    showLookup<AaBarangInputSumber>(true);
}

void AaBarangInput::showPenerbit()
{
    showLookup<AaBarangInputPenerbit>();
}

void AaBarangInput::saved()
{
    showMessage(QStringLiteral(" Data berhasil disimpan    "), QString(), MsgIcon::Information,
                this);
    // The list is refilled while this dialog is still open; list() can be null, and then only the
    // closing remains.
    if (ListWindow *refilled = list())
        refilled->IsiLV1();
    close();
}

// Puts the cursor into the code field when the window becomes active. The same event also comes
// when activation is lost, hence the isActiveWindow() test, and a dialog already closing is left
// alone.
void AaBarangInput::changeEvent(QEvent *event)
{
    EntryDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !isClosing()
        && Windows::activationCounts(this))
        m_kode->setFocus();
}

#include "moc_AaBarangInput.cpp"
