/*
 * Replaces an operator's stored password once the typed name and current password match the stored
 * login. The constructor builds the controls and ends in load(), which opens the database;
 * Activate then refills the list of names whenever the window is activated. The Rubah button
 * starts CekPasswordLamaApakahBenar, and a match there leads straight on to
 * TernyataPasswordLamaBenar, which compares the two new entries, writes the hash and reads the row
 * back. Both steps take the name from the combo box and look the row up themselves, so no login
 * data is kept between them.
 */
#include "admin/FrmPassword.h"

#include "data/OperatorStore.h"
#include "frames/ConnectionLost.h"
#include "frames/ProgramState.h"
#include "frames/Shell.h"
#include "base/Seams.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/Passwords.h"
#include "ui/AaaaTheme.h"
#include "ui/BubbleButton.h"
#include "ui/CaptionFrame.h"
#include "ui/Fonts.h"
#include "ui/MaskedEdit.h"
#include "ui/PixelCanvas.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &place)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 9.75));
    label->setStyleSheet(QStringLiteral("color: rgb(0,0,255); background: transparent;"));
    label->setGeometry(place);
    return label;
}

QLineEdit *makePasswordBox(QWidget *parent, const char *name, const QRect &place)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    // The same stars as the login, whatever the desktop's style would show.
    setMaskCharacter(box, QLatin1Char('*'));
    box->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 18, true));
    box->setStyleSheet(QStringLiteral("background: white;"));
    box->setGeometry(place);
    return box;
}

BubbleButton *makeButton(QWidget *parent, const char *name, const QString &caption,
                         const QRect &place)
{
    auto *button = new BubbleButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCaption(caption);
    button->setFont(sizedFont(QStringLiteral("Tahoma"), 9));
    button->setGeometry(place);
    return button;
}

void focusHomeScreen()
{
    // Without a shell there is no home screen to go to, and the call does nothing.
    if (Shell *main = shell())
        main->FocusHomeScreen();
}

} // namespace

FrmPassword::FrmPassword(QWidget *parent)
    : WorkingWindow(parent)
{
    setObjectName(QStringLiteral("FrmPassword"));

    auto *title = new QLabel(QStringLiteral("PASSWORD"), this);
    title->setObjectName(QStringLiteral("Label7"));
    title->setFont(sizedFont(QStringLiteral("Arial Black"), 26.25, true));
    title->setStyleSheet(QStringLiteral("color: rgb(0,0,192); background: transparent;"));
    title->setGeometry(twips(120, 0, 5535, 735));

    m_frame = new CaptionFrame(this);
    m_frame->setObjectName(QStringLiteral("CaptionFrame1"));
    m_frame->setCaption(QStringLiteral("RUBAH PASSWORD"));
    m_frame->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 8.25));
    m_frame->setGeometry(twips(600, 1080, 6015, 3255));

    makeLabel(m_frame, "Label4", QStringLiteral("Nama"), twips(480, 720, 1455, 375));
    m_nama = new QComboBox(m_frame);
    m_nama->setObjectName(QStringLiteral("TxtNama"));
    m_nama->setEditable(true);
    // A typed name is a name to check, never a new entry of the list.
    m_nama->setInsertPolicy(QComboBox::NoInsert);
    m_nama->setFont(sizedFont(QStringLiteral("Verdana"), 9.75));
    m_nama->setStyleSheet(QStringLiteral("background: white;"));
    m_nama->setGeometry(twips(2040, 600, 2895, 360));

    makeLabel(m_frame, "Label1", QStringLiteral("Password Lama"), twips(480, 1200, 1455, 375));
    m_lama = makePasswordBox(m_frame, "TxtPasswordLama", twips(2040, 1200, 2895, 375));
    makeLabel(m_frame, "Label2", QStringLiteral("Password Baru"), twips(480, 1680, 1455, 375));
    m_baru1 = makePasswordBox(m_frame, "TxtPasswordBaru1", twips(2040, 1680, 2895, 375));
    makeLabel(m_frame, "Label3", QStringLiteral("Password Baru"), twips(480, 2160, 1455, 375));
    m_baru2 = makePasswordBox(m_frame, "TxtPasswordBaru2", twips(2040, 2160, 2895, 375));

    auto *rubah =
        makeButton(m_frame, "CmdRubah", QStringLiteral("Rubah"), twips(2040, 2640, 1095, 375));
    auto *batal =
        makeButton(m_frame, "CmdBatal", QStringLiteral("Batal"), twips(3840, 2640, 1095, 375));
    m_keluar =
        makeButton(this, "CmdKeluar", QStringLiteral("Keluar"), twips(8280, 7200, 1095, 375));

    connect(rubah, &BubbleButton::Click, this, &FrmPassword::CekPasswordLamaApakahBenar);
    connect(batal, &BubbleButton::Click, this, [] { focusHomeScreen(); });
    connect(m_keluar, &BubbleButton::Click, this, &WorkingWindow::closeToHomeScreen);

    // Must stay last: load() uses m_frame and m_nama, which are null until the lines above have
    // made them.
    load();
}

void FrmPassword::load()
{
    fillBackground(this, aaaaTheme().PictureTransaksi());
    applyBackground();
    // Read after the two background calls, so that a window colour they put in the palette reaches
    // the frame as well.
    const WinColor back = fromQColor(palette().color(QPalette::Window));
    m_frame->setBackColor(back);
    m_frame->setFillColor(back);
    OpenDatabaseConnection();
    // The list is still empty here; an editable combo box can show a name that is not among its
    // entries.
    m_nama->setEditText(programState().CurrentOperatorName);
}

void FrmPassword::Activate()
{
    // The name is filled in for the operator, so typing starts at the old password. The refill
    // below replaces a name typed before the window was activated again.
    m_lama->setFocus();
    TampilkanUserName();
}

void FrmPassword::TampilkanUserName()
{
    m_nama->clear();
    if (const auto connection = mainConnection()) {
        // An unreadable table leaves the list empty; the name is set all the same.
        if (const std::optional<QStringList> names = operatorNames(*connection))
            m_nama->addItems(*names);
    }
    // Must follow addItems: filling an empty combo box selects its first entry and shows it. With
    // ANI and BUDI in the list and BUDI logged in, the box would otherwise show ANI.
    m_nama->setEditText(programState().CurrentOperatorName);
}

// One message for three cases: no row for the name in either step, and a new hash that the row
// does not hold after the write.
void FrmPassword::cannotRun()
{
    showMessage(QStringLiteral("Eksekusi tidak dapat dijalankan.."), QString(), MsgIcon::None,
                this);
}

void FrmPassword::CekPasswordLamaApakahBenar()
{
    const QString typedName = m_nama->currentText();
    const auto connection = mainConnection();
    const LoginLookup lookup =
        connection ? storedLogin(*connection, typedName) : LoginLookup();
    // Tested before the missing row, so that a table that could not be read is not reported as an
    // unknown name.
    if (lookup.failed()) {
        // The typed passwords stay for the next try.
        sayReadFailed(lookup.failure, lookup.connectionLost, this);
        return;
    }
    const std::optional<StoredLogin> &stored = lookup.found;
    if (!stored) {
        cannotRun();
        return;
    }
    // The lookup ignores letter case; the check does not.
    if (typedName != stored->name || !VerifyPassword(m_lama->text(), stored->password).matches) {
        // A wrong password and a name in other letter case end here alike: Budi typed for a stored
        // BUDI finds the row but is refused, even with the right password.
        showMessage(QStringLiteral(" Password Lama Salah !!!          "),
                    QStringLiteral("GAGAL"), MsgIcon::Warning, this);
        m_lama->setFocus();
        return;
    }
    TernyataPasswordLamaBenar();
}

// Relies on the caller having matched the old password; it does not compare m_lama again. The text
// comparison is exact, and two empty entries count as equal.
void FrmPassword::TernyataPasswordLamaBenar()
{
    if (m_baru1->text() != m_baru2->text()) {
        showMessage(QStringLiteral("     Password baru harus diketik dua kali yang sama      "),
                    QString(), MsgIcon::None, this);
        return;
    }
    // The second lookup supplies the name as the table spells it, which is the key for the write
    // and for the reading back.
    const auto connection = mainConnection();
    const LoginLookup lookup =
        connection ? storedLogin(*connection, m_nama->currentText()) : LoginLookup();
    if (lookup.failed()) {
        sayReadFailed(lookup.failure, lookup.connectionLost, this);
        return;
    }
    const std::optional<StoredLogin> &stored = lookup.found;
    // Past this test the connection is not null, because the LoginLookup made without one holds no
    // row. The write below depends on that when it dereferences the connection.
    if (!stored) {
        cannotRun();
        return;
    }
    // Without a hash nothing is stored: an empty text would stand for the empty password.
    const EncodedPassword encoded = EncodePassword(m_baru1->text());
    if (!encoded.ok()) {
        showMessage(encoded.error, QLatin1String(kPasswordErrorTitle), MsgIcon::Critical, this);
        return;
    }
    // Success only once the row holds the new hash: a write that reached no row says so.
    const bool written = replacePassword(*connection, stored->name, encoded.hash);
    // The row is read again only after a write that reported success; otherwise the empty optional
    // leads to the same message as a hash that differs.
    const std::optional<StoredLogin> after =
        written ? storedLogin(*connection, stored->name).found : std::nullopt;
    if (!after || after->password != encoded.hash) {
        cannotRun();
        return;
    }
    showMessage(QStringLiteral("  Password berhasil dirubah          "), QString(),
                MsgIcon::Information, this);
    // The boxes are emptied on success alone; the earlier returns leave the entries in place for
    // another try.
    m_lama->clear();
    m_baru1->clear();
    m_baru2->clear();
    focusHomeScreen();
}

void FrmPassword::resizeEvent(QResizeEvent *event)
{
    WorkingWindow::resizeEvent(event);
    const int w = width() * kTwipsPerPixel;
    const int h = height() * kTwipsPerPixel;
    // Keeps the button at a fixed distance from the lower right corner. At a width of 9000 twips
    // its left edge is at 7400, and with its 1095 twips that leaves 505 to the right.
    m_keluar->move(twips(w - 1600), twips(h - 1000));
}

#include "moc_FrmPassword.cpp"
