/*
 * Shows the settings page and saves each group of settings with its own button. The constructor
 * builds the frames and ends in load(), which opens the database and lets the Menampilkan methods
 * fill the boxes. Readings go through settingColumns and writings through save, where a kind such
 * as Header names the row and the Nilai columns hold its values. The m_settingsUnread flag carries
 * a failed reading over to Activate, which then runs the readers again. The database buttons lead
 * to other windows after the operator has confirmed.
 */
#include "admin/FrmPengaturan.h"

#include "admin/FrmPengaturanDBHapus.h"
#include "admin/OperatorList.h"
#include "data/SettingsStore.h"
#include "frames/ConnectionLost.h"
#include "frames/ProgramState.h"
#include "frames/SharedText.h"
#include "frames/Shell.h"
#include "frames/Windows.h"
#include "base/Seams.h"
#include "base/TextValues.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/Names.h"
#include "ui/AaaaTheme.h"
#include "ui/BubbleButton.h"
#include "ui/CaptionFrame.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kPeringatan = QStringLiteral("Peringatan");

// Any mode other than AUTO gets the MANUAL text, so the caller must rule out an empty mode first,
// as CmdSimpanAutomasi does.
QString autoModeMessage(const QString &mode)
{
    if (mode == QLatin1String("AUTO"))
        return QStringLiteral("Deteksi Pengetikan kode berhasil ditetapkan menjadi AUTO") + kCrLf
               + kCrLf + QStringLiteral("PENJELASAN :") + kCrLf
               + QStringLiteral(
                   "Ketika Anda mengetikkan kode PELANGGAN atau kode buku di jendela PENYEWAAN "
                   "dan PENGEMBALIAN, ketika kode tersebut ada yang cocok di database, maka "
                   "data akan segera ditampilkan secara otomatis. Pilihan ini sangat cocok "
                   "jika kode di perpustakaan anda teratur atau jumlah digitnya seragam");
    return QStringLiteral("Deteksi Pengetikan kode berhasil ditetapkan menjadi MANUAL (Tekan "
                          "tombol ENTER dulu)")
           + kCrLf + kCrLf + QStringLiteral("PENJELASAN :") + kCrLf
           + QStringLiteral(
               "Ketika Anda mengetikkan kode PELANGGAN atau kode buku di jendela PENYEWAAN dan "
               "PENGEMBALIAN, maka harus diikuti penekanan tombol ENTER di keyboard, maka data "
               "akan segera ditampilkan. Pilihan ini sangat cocok jika kode di perpustakaan "
               "anda tidak teratur atau jumlah digitnya bervariasi");
}

// The setting's columns as the window reads them; nothing when there is no such row.
std::optional<QVariantList> settingColumns(const QString &kind, const QStringList &columns)
{
    // A missing connection gives the same empty result as a missing row, so in both cases the
    // readers leave their boxes as they are.
    const auto connection = mainConnection();
    if (!connection)
        return std::nullopt;
    return settingValues(*connection, kind, columns);
}

// Each pair is a column name and the text for it. A missing connection is returned as a failed
// save with its reason, so that saved() can report it like an error from the store.
SettingSave save(const QString &kind, const QList<std::pair<QString, QString>> &values)
{
    const auto connection = mainConnection();
    if (!connection)
        return {false, notConnectedReason()};
    return saveSetting(*connection, kind, values);
}

} // namespace

FrmPengaturan::FrmPengaturan(QWidget *parent)
    : WorkingWindow(parent)
{
    setObjectName(QStringLiteral("FrmPengaturan"));

    QLabel *title = label(this, "Label7", QStringLiteral("PENGATURAN"), {},
                          sizedFont(QStringLiteral("Arial Black"), 26.25, true),
                          QColor(0, 0, 192));
    // Replaces the size that label() took from the text with a fixed one.
    title->setGeometry(twips(120, 0, 5055, 735));

    m_frame2 = frame("Frame2", QStringLiteral("Pengaturan Data Operator"),
                     twips(240, 720, 12375, 2175));
    m_frame2->setFont(sizedFont(QStringLiteral("Verdana"), 12, true));
    m_operators = new OperatorList(m_frame2);

    QGroupBox *frame3 = frame("Frame3", QStringLiteral("Header"), twips(240, 2880, 6375, 1335));
    // The array order ties the boxes to the columns: index 0 belongs to Nilai01, index 2 to
    // Nilai03. The tops are 240, 480 and 720 twips, so the last box ends at 975, just above the
    // button at 1005.
    const char *headerNames[3] = {"TxtHeader1", "TxtHeader2", "TxtHeader3"};
    for (int i = 0; i < 3; ++i)
        m_header[i] = textBox(frame3, headerNames[i], twips(120, 240 + 240 * i, 6135, 255));
    BubbleButton *header = button(frame3, "CmdHeader", QStringLiteral("Save"),
                                  twips(2760, 1005, 615, 255), QStringLiteral("Tahoma"), 8.25);

    QGroupBox *frame10 =
        frame("Frame10", QStringLiteral("Title Bar"), twips(6840, 2880, 6975, 1335));
    m_titleBar = textBox(frame10, "TxtTitleBar", twips(120, 240, 6015, 255));
    BubbleButton *titleBar = button(frame10, "CmdTitleBar", QStringLiteral("Save"),
                                    twips(6240, 240, 615, 255), QStringLiteral("Tahoma"), 9);
    titleBar->setStyle(1);
    titleBar->setForeColor(rgbColor(0, 0, 128));

    // Made first, so that it lies under the mode frame; nothing ever shows it.
    QGroupBox *frame6 = frame("Frame6", QStringLiteral("Ukuran Font Struk"),
                              twips(240, 4320, 1575, 1095));
    frame6->hide();
    m_fontSize = textBox(frame6, "TxtFontSize", twips(480, 240, 615, 495));
    m_fontSize->setAlignment(Qt::AlignCenter);
    m_fontSize->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 18));
    BubbleButton *fontSize = button(frame6, "CmdFontSize", QStringLiteral("Save"),
                                    twips(480, 840, 615, 255), QStringLiteral("Tahoma"), 9);

    QGroupBox *frame5 =
        frame("Frame5", QStringLiteral("Deteksi Pengetikan Kode di Peminjaman dan Pengembalian"),
              twips(240, 4320, 6375, 1095));
    // Both options have frame5 as parent, which makes Qt treat them as one exclusive group:
    // checking one clears the other. Neither is checked at first, and that state lasts if no known
    // mode is stored.
    m_auto1 = new QRadioButton(
        QStringLiteral("[AUTO] - Deteksi Otomatis Ketika mengetikkan kode"), frame5);
    m_auto1->setObjectName(QStringLiteral("OAuto1"));
    m_auto1->setGeometry(twips(240, 240, 4215, 255));
    m_auto2 = new QRadioButton(QStringLiteral("[MANUAL] - Tekan ENTER untuk memulai deteksi"),
                               frame5);
    m_auto2->setObjectName(QStringLiteral("OAuto2"));
    m_auto2->setGeometry(twips(240, 480, 4215, 255));
    for (QRadioButton *option : {m_auto1, m_auto2}) {
        option->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 8.25));
        fillBackground(option, QColor(200, 226, 255));
    }
    BubbleButton *simpanAutomasi =
        button(frame5, "CmdSimpanAutomasi", QStringLiteral("Save"),
               twips(1800, 840, 615, 255), QStringLiteral("Verdana"), 8.25);

    m_version = new CaptionFrame(this);
    m_version->setObjectName(QStringLiteral("CaptionFrame3"));
    m_version->setStyle(0);
    m_version->setFrameColor(rgbColor(195, 195, 195));
    m_version->setRoundedCornerTxtBox(true);
    m_version->setAlignment(0);
    m_version->setTextColor(rgbColor(0, 0, 192));
    m_version->setFont(sizedFont(QStringLiteral("Arial"), 8.25));
    m_version->setCaption(QStringLiteral("VERSI"));
    m_version->setGeometry(twips(6840, 4320, 6975, 1095));
    const QFont courier = sizedFont(QStringLiteral("Courier New"), 8.25);
    // The dashes in these three labels stand until load() puts in the title, code and version from
    // the program state.
    m_judul = label(m_version, "TxtJudulSoftware", QStringLiteral("--"),
                    {twips(120), twips(240)}, courier, QColor(0, 0, 255));
    m_kode = label(m_version, "TxtKodeSoftware", QStringLiteral("--"),
                   {twips(120), twips(480)}, courier, QColor(0, 0, 255));
    m_versi = label(m_version, "TxtVersiSoftware", QStringLiteral("--"),
                    {twips(120), twips(720)}, courier, QColor(0, 0, 255));

    QGroupBox *frame11 = frame("Frame11", QStringLiteral("Pengaturan Database"),
                               twips(240, 5640, 5655, 855));
    BubbleButton *lokasi =
        button(frame11, "CmdLokasiDatabase", QStringLiteral("Pilih Lokasi Database"),
               twips(240, 360, 2895, 375), QStringLiteral("Tahoma"), 9);
    BubbleButton *hapus = button(frame11, "CmdDatabaseHapus", QStringLiteral("Manage Database"),
                                 twips(3480, 240, 1935, 495), QStringLiteral("Verdana"), 8.25);
    hapus->setStyle(1);

    label(this, "Label2", QStringLiteral("Lokasi Database Saat Ini :"),
          {twips(240), twips(6600)}, sizedFont(QStringLiteral("MS Sans Serif"), 8.25, true),
          QColor(0, 0, 192));
    // Starts empty; Activate sets the path, so the label follows a change of the program state the
    // next time the window is activated.
    m_lokasi = label(this, "TxtLokasiDatabase", QString(), {twips(240), twips(6840)},
                     sizedFont(QStringLiteral("MS Sans Serif"), 8.25), QColor(0, 0, 192));

    m_keluar = button(this, "CmdKeluar", QStringLiteral("Keluar"),
                      twips(11760, 7440, 1095, 375), QStringLiteral("Tahoma"), 9);

    connect(header, &BubbleButton::Click, this, &FrmPengaturan::CmdHeader);
    connect(titleBar, &BubbleButton::Click, this, &FrmPengaturan::CmdTitleBar);
    connect(fontSize, &BubbleButton::Click, this, &FrmPengaturan::CmdFontSize);
    connect(simpanAutomasi, &BubbleButton::Click, this, &FrmPengaturan::CmdSimpanAutomasi);
    connect(lokasi, &BubbleButton::Click, this, &FrmPengaturan::CmdLokasiDatabase);
    connect(hapus, &BubbleButton::Click, this, &FrmPengaturan::CmdDatabaseHapus);
    connect(m_keluar, &BubbleButton::Click, this, &WorkingWindow::closeToHomeScreen);

    // Must stay last: the readers write into the boxes made above, and load() finds the group
    // boxes by their object names.
    load();
}

// The name serves twice: load() finds the frame by it, and the style rule selects by it. For
// Frame3 the rule reads QGroupBox#Frame3::title, so the blue title colour does not spread to other
// group boxes.
QGroupBox *FrmPengaturan::frame(const char *name, const QString &caption, const QRect &place)
{
    auto *box = new QGroupBox(caption, this);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(place);
    box->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 8.25));
    box->setStyleSheet(QStringLiteral("QGroupBox#%1::title { color: rgb(0,0,255); }")
                           .arg(QLatin1String(name)));
    return box;
}

QLineEdit *FrmPengaturan::textBox(QWidget *parent, const char *name, const QRect &place)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setFrame(false);
    box->setFont(sizedFont(QStringLiteral("Verdana"), 8.25));
    fillBackground(box, Qt::white);
    // A line edit paints its field with the Base colour, so that is set besides the background.
    // The palette is copied after fillBackground, which keeps whatever that call changed in it.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, Qt::white);
    box->setPalette(palette);
    box->setGeometry(place);
    return box;
}

BubbleButton *FrmPengaturan::button(QWidget *parent, const char *name, const QString &caption,
                                    const QRect &place, const QString &font, double points)
{
    auto *b = new BubbleButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setCaption(caption);
    b->setFont(sizedFont(font, points));
    b->setGeometry(place);
    return b;
}

// The size is taken from the text once, here. Whoever changes the text later must call adjustSize
// again, as load() and Activate do, or a longer text is cut off.
QLabel *FrmPengaturan::label(QWidget *parent, const char *name, const QString &text,
                             const QPoint &at, const QFont &font, const QColor &color)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(font);
    // QColor::name() gives the form a style sheet takes: QColor(0, 0, 192) becomes #0000c0.
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
    l->move(at);
    l->adjustSize();
    return l;
}

void FrmPengaturan::load()
{
    const QColor transaksi = aaaaTheme().PictureTransaksi();
    fillBackground(this, transaksi);
    // The search result is passed on unchecked, so a name in this list must belong to a group box
    // that frame() has made. Renaming a frame means changing it here too.
    for (const char *name : {"Frame2", "Frame3", "Frame5", "Frame6", "Frame10", "Frame11"})
        fillBackground(findChild<QGroupBox *>(QLatin1String(name)), transaksi);
    applyBackground();
    // Comes before the readers, because they take their connection from mainConnection() and show
    // nothing without one.
    OpenDatabaseConnection();
    IsiLV1();
    MenampilkanHeader();
    MenampilkanFontSize();
    MenampilkanAutomasi();
    MenampilkanTitleBar();
    // Comes after all the readers: it judges them together by whether the connection is still open
    // once they have run.
    checkSettingsRead();
    const ProgramState &s = programState();
    // The first pair is written out with std::pair because it gives the loop its element type; the
    // two plain brace lists are converted to it.
    for (const auto &[shown, text] :
         {std::pair{m_judul, s.BuiltInTitle}, {m_kode, s.ProductCode}, {m_versi, s.VersionText}}) {
        shown->setText(TrimBlanks(text));
        shown->adjustSize();
    }
}

// Runs at each activation but normally refreshes the path alone, so text typed and not yet saved
// stays in the boxes. The settings are read again only if the last reading found the connection
// closed, and stored values then replace what the boxes hold.
void FrmPengaturan::Activate()
{
    const ProgramState &s = programState();
    // A MySQL database is not shown by a file path, so the label is left blank for that kind.
    m_lokasi->setText(isMySqlKind(s.DatabaseKind) ? QString() : s.DatabasePath);
    m_lokasi->adjustSize();
    if (m_settingsUnread) {
        IsiLV1();
        MenampilkanHeader();
        MenampilkanFontSize();
        MenampilkanAutomasi();
        MenampilkanTitleBar();
        checkSettingsRead();
    }
}

// Takes a connection that exists but is closed as the sign of a failed reading; having no
// connection at all does not set the flag. The message comes when the state turns from read to
// unread: a second failure in a row is silent, while a failure after a good reading is told again.
void FrmPengaturan::checkSettingsRead()
{
    const auto connection = mainConnection();
    const bool unread = connection && !connection->isOpen();
    // Boxes left empty by a reading that failed are no settings: that is said, once.
    if (unread && !m_settingsUnread)
        saidConnectionLost(connection.get(), this);
    // Set after the test above, which needs the result of the previous reading.
    m_settingsUnread = unread;
}

void FrmPengaturan::IsiLV1()
{
    m_operators->IsiLV1();
}

void FrmPengaturan::MenampilkanHeader()
{
    // The loop below relies on the values coming back in the order in which the columns are asked
    // for here.
    const auto values =
        settingColumns(QStringLiteral("Header"), {QLatin1String(Col::Nilai01),
                                                  QLatin1String(Col::Nilai02),
                                                  QLatin1String(Col::Nilai03)});
    if (!values)
        return;
    for (int i = 0; i < 3; ++i) {
        // An empty column leaves its box as it was.
        if (!values->at(i).isNull())
            m_header[i]->setText(values->at(i).toString());
    }
}

void FrmPengaturan::MenampilkanFontSize()
{
    const auto values = settingColumns(QStringLiteral("FontSize"), {QLatin1String(Col::Nilai01)});
    // Passes through the same Val and PlainNumber as CmdFontSize, so the box shows the number in
    // the form in which it is saved.
    if (values && !values->first().isNull())
        m_fontSize->setText(PlainNumber(Val(values->first().toString())));
}

void FrmPengaturan::MenampilkanAutomasi()
{
    const auto values = settingColumns(QStringLiteral("AutoKode"), {QLatin1String(Col::Nilai01)});
    if (!values || values->first().isNull())
        return;
    // Blanks around the stored word are ignored but letter case is not: " AUTO " checks the first
    // option, while "auto" matches neither and leaves both options as they were.
    const QString mode = TrimBlanks(values->first().toString());
    if (mode == QLatin1String("AUTO"))
        m_auto1->setChecked(true);
    else if (mode == QLatin1String("MANUAL"))
        m_auto2->setChecked(true);
}

void FrmPengaturan::MenampilkanTitleBar()
{
    const auto values = settingColumns(QStringLiteral("TitleBar"), {QLatin1String(Col::Nilai01)});
    // A null value turns into an empty text, so this one test covers both. Unlike a header box,
    // the title box is therefore not emptied by a stored empty text.
    if (values && !values->first().toString().isEmpty())
        m_titleBar->setText(values->first().toString());
}

// Silent on success, because each caller has its own message for that; on false the message has
// been shown and the caller just returns. The parameter hides the free function save() inside this
// method.
bool FrmPengaturan::saved(const SettingSave &save, const QString &what)
{
    if (save.saved)
        return true;
    // The boxes keep what was typed, so the operator can try again.
    showMessage(QStringLiteral("Pengaturan %1 gagal disimpan: ").arg(what) + save.error,
                QStringLiteral("Gagal"), MsgIcon::Warning, this);
    return false;
}

void FrmPengaturan::MenyimpanTitleBar()
{
    // The text is stored as typed, blanks included; the trimming in CmdTitleBar serves its length
    // test alone.
    if (!saved(save(QStringLiteral("TitleBar"), {{QLatin1String(Col::Nilai01),
                                                  m_titleBar->text()}}),
               QStringLiteral("Title bar")))
        return;
    showMessage(QStringLiteral("Pengaturan Title bar berhasil disimpan ke database pusat    "),
                QString(), MsgIcon::Information, this);
}

void FrmPengaturan::CmdTitleBar()
{
    // A notice, not a refusal: the text is saved all the same. Blanks at the ends do not count, so
    // "  Ab  " has 2 characters and brings the notice, while "ABCDE" with 5 does not.
    if (TrimBlanks(m_titleBar->text()).size() < 5)
        showMessage(QStringLiteral("Jika kurang dari 5 karakter maka yg ditampilkann adalah "
                                   "title bar default"),
                    QString(), MsgIcon::None, this);
    // Saved before the shell is called, so that the new row is there when the shell sets its title
    // bar. The method returns no result, so the shell is called after a failed save too.
    MenyimpanTitleBar();
    if (Shell *main = shell())
        main->MenampilkanTitleBar();
}

void FrmPengaturan::CmdHeader()
{
    // The three lines go to the store in one call, so one message covers them all. An emptied box
    // is sent as empty text, not skipped.
    if (!saved(save(QStringLiteral("Header"),
                    {{QLatin1String(Col::Nilai01), m_header[0]->text()},
                     {QLatin1String(Col::Nilai02), m_header[1]->text()},
                     {QLatin1String(Col::Nilai03), m_header[2]->text()}}),
               QStringLiteral("Header")))
        return;
    showMessage(QStringLiteral("Pengaturan Header, Footer struk nota berhasil disimpan ke "
                               "database pusat    "),
                QString(), MsgIcon::Information, this);
}

void FrmPengaturan::CmdFontSize()
{
    // The number is what gets stored, not the typed text; the box keeps the typed form until the
    // setting is read again.
    const QString size = PlainNumber(Val(m_fontSize->text()));
    if (!saved(save(QStringLiteral("FontSize"), {{QLatin1String(Col::Nilai01), size}}),
               QStringLiteral("FontSize")))
        return;
    showMessage(QStringLiteral("Pengaturan FontSize berhasil"), QStringLiteral(" "),
                MsgIcon::Information, this);
}

void FrmPengaturan::CmdSimpanAutomasi()
{
    // Stays empty when neither option is checked, which is the case when no known mode was stored
    // and none was chosen since.
    QString mode;
    if (m_auto1->isChecked())
        mode = QStringLiteral("AUTO");
    else if (m_auto2->isChecked())
        mode = QStringLiteral("MANUAL");
    if (mode.isEmpty()) {
        // Nothing chosen, nothing stored: the box has nothing to confirm.
        showMessage(QString(), QString(), MsgIcon::Information, this);
    } else {
        // The store has closed its statements before the message shows.
        if (!saved(save(QStringLiteral("AutoKode"), {{QLatin1String(Col::Nilai01), mode}}),
                   QStringLiteral("Deteksi Pengetikan kode")))
            return;
        showMessage(autoModeMessage(mode), QString(), MsgIcon::Information, this);
    }
    // Reached after a successful save and also when nothing was chosen; a failed save returns
    // before it.
    LoadCodeDetectionMode();
}

void FrmPengaturan::TampilkanAbout()
{
    openRegisteredWindow(QStringLiteral("AaAbout"));
}

// Two questions in a row must both be answered with Yes; any other answer returns before a dialog
// is made.
void FrmPengaturan::CmdDatabaseHapus()
{
    if (askQuestion(QStringLiteral("Masuk ke manage database ? Untuk melanjutkan klik Yes !   "),
                    kPeringatan, MsgButtons::YesNo, MsgAnswer::No, MsgIcon::Warning, this)
        != MsgAnswer::Yes)
        return;
    if (askQuestion(QStringLiteral("Klik YES untuk melanjutkan masuk ke manage database, klik "
                                   "NO untuk membatalkan "),
                    QString(), MsgButtons::YesNo, MsgAnswer::No, MsgIcon::None, this)
        != MsgAnswer::Yes)
        return;
    Shell *main = shell();
    // The dialog gets the shell's window as parent rather than this page, or no parent when there
    // is no shell.
    auto *dialog = new FrmPengaturanDBHapus(main ? main->shellWindow() : nullptr);
    dialog->show();
    // Input is turned off once the dialog has been shown; this method does not turn it on again.
    if (main)
        main->setEnabledForInput(false);
}

void FrmPengaturan::CmdLokasiDatabase()
{
    // Asks first because the step cannot be taken back from here: the kind of database then picks
    // the dialog, FrmLokasiServer for MySQL and FrmLokasiDatabase for any other kind.
    if (askQuestion(QStringLiteral("    Apakah Anda yakin akan menentukan lokasi database ?"
                                   "        "),
                    QStringLiteral("Konfirmasi"), MsgButtons::YesNo, MsgAnswer::Yes,
                    MsgIcon::Question, this)
        != MsgAnswer::Yes)
        return;
    // Loading either dialog closes the main window and this window with it: nothing of
    // this window is touched afterwards.
    openRegisteredWindow(isMySqlKind(programState().DatabaseKind)
                             ? QStringLiteral("FrmLokasiServer")
                             : QStringLiteral("FrmLokasiDatabase"));
}

// Fits the operator frame, its list and the Keluar button to the window, counting in twips as the
// constructor does. The frame comes first because the list takes its width from it. Only widths
// change; the heights of the frame and the list stay as they were built.
void FrmPengaturan::ukuranDanTataLetak()
{
    const int w = width() * kTwipsPerPixel;
    const int h = height() * kTwipsPerPixel;
    // A rule that gives a negative size is skipped; the control keeps its size.
    if (w - 600 >= 0)
        m_frame2->resize(twips(w - 600), m_frame2->height());
    // Uses the width the frame really has, even if its resize was skipped. A window of 15000 twips
    // gives a frame of 14400 and a list of 14000, apart from rounding to pixels; a window of 500
    // would give -100, so the frame keeps its old width.
    const int listWidth = m_frame2->width() * kTwipsPerPixel - 400;
    if (QTableView *list = m_operators->list(); list && listWidth >= 0)
        list->resize(twips(listWidth), list->height());
    // The offsets leave room for the button itself: of the 1600 twips its width takes 1095, so 505
    // remain to the right, and of the 1000 its height takes 375, so 625 remain below.
    m_keluar->move(twips(w - 1600), twips(h - 1000));
}

void FrmPengaturan::resizeEvent(QResizeEvent *event)
{
    // The base class handles the event first, then the controls are placed by the new size.
    WorkingWindow::resizeEvent(event);
    ukuranDanTataLetak();
}

#include "moc_FrmPengaturan.cpp"
