/*
 * Builds the back office window and carries out what its links and buttons ask for. Import links
 * open a registered child window by key; export links look up their entry in the store, open a row
 * source on the main connection and hand both to the workbook writer. Links report hovering and
 * clicking as signals, and the window answers a hover by turning all links blue and that one red.
 * The constructor creates the frames of all three editions hidden, and Activate shows the pair
 * that fits the edition word in the program state. Backup and wallpaper first ask for a path and
 * stop when none is given.
 */
#include "app/FrmBackOffice.h"

#include "app/BackOfficeStore.h"
#include "app/FrmMuka.h"
#include "frames/ProgramState.h"
#include "frames/Shell.h"
#include "base/Seams.h"
#include "base/WorkbookWriter.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "ui/AaaaTheme.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QImageReader>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>

#include <cstdio>

// Outside any namespace, as the resource's initialiser is declared here.
static void initBackOfficeResources()
{
    // The pictures live in a static library, so the linker keeps them only when asked.
    static const bool done = [] {
        // Sits in the initialiser of a function-local static, so it runs on the first call and
        // later calls pass straight through.
        Q_INIT_RESOURCE(BackOffice);
        return true;
    }();
    // The flag exists for its initialiser's side effect; its value is not used.
    Q_UNUSED(done);
}

namespace {

const char kApplicationTitle[] = "Tirvalo";
const QColor kLinkBlue(0, 0, 255);
const QColor kLinkRed(255, 0, 0);
const QColor kTitleBlue(0, 0, 192);

// Registers the resources before asking for the picture, since the path cannot be found until
// then. If the picture still does not load, the system's pointing hand takes its place.
QCursor handCursor()
{
    initBackOfficeResources();
    const QPixmap hand(QStringLiteral(":/backoffice/hand32"));
    if (hand.isNull())
        return QCursor(Qt::PointingHandCursor);
    return QCursor(hand, 10, 0); // the tip of the index finger
}

void setTextColour(QLabel *label, const QColor &colour)
{
    // Works on a copy of the label's palette, so the other colour roles keep their values.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QLabel *addLabel(QWidget *parent, const char *name, const QString &text, int left, int top,
                 const QFont &font, const QColor &colour)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    // Lets the frame's picture or the header band show through behind the text.
    label->setAttribute(Qt::WA_TranslucentBackground);
    setTextColour(label, colour);
    label->move(twips(left), twips(top));
    // Fits the label to its text in the font set above, so the font must come first. A caller that
    // wants another size resizes the returned label.
    label->adjustSize();
    return label;
}

QFrame *addFrame(QWidget *parent, const char *name, const QRect &place)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setGeometry(place);
    fillBackground(frame, aaaaTheme().PictureLaporan());
    return frame;
}

BubbleButton *addButton(QWidget *parent, const char *name, const QString &caption,
                        const QRect &place)
{
    auto *button = new BubbleButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCaption(caption);
    button->setFont(sizedFont(QStringLiteral("Tahoma"), 9));
    button->setGeometry(place);
    return button;
}

} // namespace

BackOfficeLink::BackOfficeLink(const QString &name, const QString &caption, QWidget *parent)
    : QLabel(caption, parent)
{
    setObjectName(name);
    setFont(sizedFont(QStringLiteral("MS Sans Serif"), 9.75));
    setAttribute(Qt::WA_TranslucentBackground);
    // Without tracking, Qt delivers moves only while a button is held down, and the link would not
    // turn red on a plain hover.
    setMouseTracking(true);
    setCursor(handCursor());
    setTextColour(this, kLinkBlue);
}

void BackOfficeLink::setHot(bool hot)
{
    // BiruSemuaTombol calls this for all links at each reported move; leaving here spares the
    // unchanged ones a new palette and a repaint.
    if (hot == m_hot)
        return;
    m_hot = hot;
    setTextColour(this, hot ? kLinkRed : kLinkBlue);
}

void BackOfficeLink::mouseMoveEvent(QMouseEvent *event)
{
    // Sent for each move over the link, not just on entering it, so the receiver has to cope with
    // repeats.
    emit hovered();
    // An accepted move is not passed on to the parent widgets.
    event->accept();
}

void BackOfficeLink::mousePressEvent(QMouseEvent *event)
{
    // Set afresh by each press: a right press while the left button is down clears it, and the
    // left release that follows is then no click.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void BackOfficeLink::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs the left button both pressed and released on the link. Qt sends the release
    // here even when the pointer has left, so dragging off the link cancels the click.
    const bool click = m_pressed && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    // Emitted last, with the state already reset, because the slot may open a window or run a
    // dialog before it returns.
    if (click)
        emit clicked();
}

// Draws a band that is white over its left half, to about pixel 79 of 159, and then fades to light
// blue at the right edge. The small picture is stretched to the header's size by the label that
// shows it.
QPixmap backOfficeHeaderBand()
{
    QPixmap band(159, 25);
    QPainter painter(&band);
    const QColor lightBlue(208, 218, 247);
    QLinearGradient fade(0, 0, band.width(), 0);
    fade.setColorAt(0.0, Qt::white);
    fade.setColorAt(0.5, Qt::white);
    fade.setColorAt(1.0, lightBlue);
    painter.fillRect(band.rect(), fade);
    return band;
}

bool isReadablePicture(const QString &path)
{
    // Reading the database file would drop its locks, and it is no picture.
    if (Connection::isOpenDatabaseFile(path))
        return false;
    // By its content, as the home screen loads it whatever the name says.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // Decodes the picture in full instead of just recognising its format, so damage further into
    // the file can be found as well.
    return !reader.read().isNull();
}

// Copies the picture's bytes unchanged into folder as wallpaper.jpg, even when it is a PNG or a
// BMP, so whatever loads it must go by content and not by the name. Returns the error text, empty
// on success. The copy is made under a temporary name in the same folder, which keeps the final
// rename within one file system.
QString installWallpaper(const QString &picture, const QString &folder)
{
    if (!isReadablePicture(picture))
        return QStringLiteral("File %1 bukan gambar yang dapat ditampilkan.")
            .arg(QDir::toNativeSeparators(picture));
    QFile source(picture);
    if (!source.open(QIODevice::ReadOnly))
        return source.errorString();
    QString temp;
    QFile copy;
    // Looks for a free temporary name, giving up after 100 attempts.
    for (int attempt = 0; attempt < 100 && !copy.isOpen(); ++attempt) {
        // The random number is written as eight hexadecimal digits with leading zeros: 255 gives
        // ".wallpaper.000000ff.part".
        temp = folder + QStringLiteral("/.wallpaper.%1.part")
                            .arg(QRandomGenerator::global()->generate(), 8, 16,
                                 QLatin1Char('0'));
        copy.setFileName(temp);
        // NewOnly refuses a name that exists, so no other file is overwritten. If opening fails
        // although nothing has that name, the cause lies elsewhere, such as a folder without write
        // permission, and another name would not help.
        if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly) && !QFileInfo::exists(temp))
            return copy.errorString();
    }
    // Reached without an open file when all the names tried were taken.
    if (!copy.isOpen())
        return QStringLiteral("Tidak ada nama sementara yang bebas.");
    bool written = true;
    while (written && !source.atEnd()) {
        // Reads at most 65536 bytes at a time, so a large picture is not held in memory whole:
        // 150000 bytes come as 65536, 65536 and 18928.
        const QByteArray block = source.read(1 << 16);
        // An empty block is fine only at the end of the source; before that it means a failed
        // read. A write shorter than the block, as on a full disk, also ends the loop as a
        // failure.
        written = !block.isEmpty() ? copy.write(block) == block.size() : source.atEnd();
    }
    // Brings out the bytes still buffered, so that an error in writing them is noticed before the
    // rename.
    written = written && copy.flush();
    copy.close();
    // The old wallpaper stays until the new one is there whole.
    if (!written
        || std::rename(QFile::encodeName(temp).constData(),
                       QFile::encodeName(folder + QStringLiteral("/wallpaper.jpg")).constData())
               != 0) {
        // Cleans up after a failed write and a failed rename alike, so no partial copy is left in
        // the folder.
        QFile::remove(temp);
        return QStringLiteral("Wallpaper tidak dapat disimpan.");
    }
    return {};
}

FrmBackOffice::FrmBackOffice(QWidget *parent) : WorkingWindow(parent)
{
    setObjectName(QStringLiteral("FrmBackOffice"));
    setWindowTitle(QStringLiteral("Form1"));
    setMouseTracking(true);

    const QFont titleFont = sizedFont(QStringLiteral("Verdana"), 12, true);
    const QFont noteFont = sizedFont(QStringLiteral("Verdana"), 8.25);
    // The size given here replaces the one addLabel fitted to the text.
    addLabel(this, "Label7", QStringLiteral("BACK OFFICE"), 120, 0,
             sizedFont(QStringLiteral("Arial Black"), 26.25, true), kTitleBlue)
        ->resize(twips(3945), twips(750));

    QFrame *frame1 = addFrame(this, "Frame1", twips(240, 840, 4800, 3135));
    QFrame *frame2 = addFrame(this, "Frame2", twips(5400, 840, 4800, 3135));
    const QPixmap band = backOfficeHeaderBand();
    int header = 0;
    for (QFrame *frame : {frame1, frame2}) {
        auto *picture = new QLabel(frame);
        // The names come out as "Header(0)" for the import frame and "Header(1)" for the export
        // frame.
        picture->setObjectName(QStringLiteral("Header(%1)").arg(header++));
        picture->setScaledContents(true);
        picture->setPixmap(band);
        picture->setGeometry(twips(0, 0, 4800, 555));
    }
    // Created after the band pictures, so the titles lie on top of them: Qt stacks later siblings
    // above earlier ones.
    addLabel(frame1, "Label2", QStringLiteral("Import Data dari Excel"), 120, 120, titleFont,
             kTitleBlue);
    addLabel(frame2, "Label16", QStringLiteral("Eksport Data Ke Microsoft Excel"), 120, 120,
             titleFont, kTitleBlue);

    const struct
    {
        const char *name;
        const char *text;
        int top;
    } notes[] = {
        {"Label8", "Import Data dari Excel digunakan untuk melakukan import data dari "
                   "Microsoft Excel ke dalam database program ini", 5760},
        {"Label6", "Eksport Data Ke Microsoft Excel digunakan untuk mengkopi data dalam "
                   "program ini ke Microsoft Excel", 6000},
        {"Label1", "PEMBUATAN BARCODE digunakan untuk membuat label barcode untuk "
                   "barang-barang yang tidak ada label barcodenya", 6240},
        {"Label4", "Backup Database digunakan untuk mengkopi file database dalam program "
                   "ini ke tempat lain sebagai cadangan", 6480},
        {"Label3", "Ubah Wallpaper digunakan untuk merubah wallpaper program ini", 6720},
    };
    for (const auto &note : notes)
        addLabel(this, note.name, QString::fromUtf8(note.text), 240, note.top, noteFont,
                 kLinkBlue);

    // The three edition frames on each side start at the same point and would cover one another,
    // so no more than one per side may be visible.
    QFrame *sekolah1 = addFrame(frame1, "FrameSekolah1", twips(240, 1440, 4080, 615));
    QFrame *universitas1 = addFrame(frame1, "FrameUniversitas1", twips(240, 1440, 3720, 615));
    QFrame *umum1 = addFrame(frame1, "FrameUmum1", twips(240, 1440, 3360, 615));
    QFrame *sekolah2 = addFrame(frame2, "FrameSekolah2", twips(240, 2160, 4200, 615));
    QFrame *universitas2 = addFrame(frame2, "FrameUniversitas2", twips(240, 2160, 4320, 615));
    QFrame *umum2 = addFrame(frame2, "FrameUmum2", twips(240, 2160, 4080, 615));
    // Activate finds the frames by their position in this list; a change of order here must be
    // matched by its list of editions.
    m_editionFrames = {sekolah1, universitas1, umum1, sekolah2, universitas2, umum2};
    // Each activation shows the edition's own; never all of them on top of each other.
    for (QFrame *frame : m_editionFrames)
        frame->hide();

    // The key is captured as a bare pointer, which holds because the calls below pass string
    // literals; a temporary buffer would be gone by the time of the click.
    const auto opens = [this](BackOfficeLink *link, const char *key) {
        connect(link, &BackOfficeLink::clicked, this,
                [this, key] { openRegistered(QLatin1String(key)); });
    };
    opens(addLink("A1", QStringLiteral("Import Data Buku"), frame1, 240, 720), "FfImport1");
    opens(addLink("A5", QStringLiteral("Import Data Staff"), frame1, 240, 1080),
          "FfImportStaff");
    opens(addLink("A2", QStringLiteral("Import Data Siswa"), sekolah1, 0, 0), "FfImportSiswa");
    opens(addLink("A4", QStringLiteral("Import Data Guru"), sekolah1, 0, 360), "FfImportGuru");
    opens(addLink("A3", QStringLiteral("Import Data Mahasiswa"), universitas1, 0, 0),
          "FfImportMahasiswa");
    opens(addLink("A7", QStringLiteral("Import Data Dosen"), universitas1, 0, 360),
          "FfImportDosen");
    opens(addLink("A6", QStringLiteral("Import Data Anggota"), umum1, 0, 0), "FfImportUmum");

    const struct
    {
        // Serves both as the widget's object name and as the name by which the store finds the
        // export.
        const char *link;
        QWidget *parent;
        int left;
        int top;
    } exportLinks[] = {
        {"A11", frame2, 240, 720},      {"A19", frame2, 240, 1080},
        {"A14", frame2, 240, 1440},     {"A16", frame2, 240, 1800},
        {"A15", frame2, 240, 4680},     {"A17", sekolah2, 0, 0},
        {"A20", sekolah2, 0, 360},      {"A12", universitas2, 0, 0},
        {"A13", universitas2, 0, 360},  {"A18", umum2, 0, 0},
    };
    for (const auto &place : exportLinks) {
        const QString name = QLatin1String(place.link);
        // The store's entry is used without a null check, so a link added to the table above needs
        // its entry in backOfficeExports as well.
        BackOfficeLink *link = addLink(place.link, backOfficeExport(name)->caption,
                                       place.parent, place.left, place.top);
        // Captures the name by value, since the loop's variable no longer exists when the click
        // comes.
        connect(link, &BackOfficeLink::clicked, this, [this, name] { exportLink(name); });
    }
    // Wider than the 3405 twips addLink gives. It must come after the loop, as link() returns null
    // until A15 has been created.
    link(QStringLiteral("A15"))->resize(twips(3765), twips(375));

    // The kind of member card the edition needs has no window here.
    addButton(this, "CmdKartuAnggota", QStringLiteral("Pembuatan Kartu Anggota"),
              twips(10920, 840, 3000, 405));
    BubbleButton *barcode = addButton(this, "CmdBarcode", QStringLiteral("Pembuatan Barcode"),
                                      twips(10920, 1440, 3000, 405));
    connect(barcode, &BubbleButton::Click, this,
            [this] { openRegistered(QStringLiteral("FrmBarcode")); });
    BubbleButton *backup = addButton(this, "CmdBackUpDatabase",
                                     QStringLiteral("Backup &Database"),
                                     twips(10920, 2160, 3000, 405));
    connect(backup, &BubbleButton::Click, this, &FrmBackOffice::BackUpDatabase);
    BubbleButton *wallpaper = addButton(this, "CmdWallpaper", QStringLiteral("Ubah &Walpaper"),
                                        twips(10920, 2880, 3000, 405));
    connect(wallpaper, &BubbleButton::Click, this, &FrmBackOffice::FungsiRubahWallpaper);
    addButton(this, "BubbleButton1", QStringLiteral("BubbleButton1"),
              twips(10440, 4440, 1335, 495))
        ->hide();
    // The position is provisional: resizeEvent moves the button towards the lower right corner.
    m_keluar = addButton(this, "CmdKeluar", QStringLiteral("Keluar"),
                         twips(0, 0, 1095, 375));
    connect(m_keluar, &BubbleButton::Click, this, &WorkingWindow::closeToHomeScreen);

    applyBackground();
    // The export links use the main connection without opening it themselves, so it is opened
    // along with the window.
    OpenDatabaseConnection();
}

BackOfficeLink *FrmBackOffice::addLink(const char *name, const QString &caption,
                                       QWidget *parent, int left, int top)
{
    auto *link = new BackOfficeLink(QLatin1String(name), caption, parent);
    // The position is relative to the parent, so 0, 0 in an edition frame is that frame's own
    // corner.
    link->setGeometry(twips(left, top, 3405, 375));
    connect(link, &BackOfficeLink::hovered, this, [this, link] {
        // Resetting all links first also turns this one blue for a moment, but repainting waits
        // until the event is done, so no flicker is seen.
        BiruSemuaTombol();
        link->setHot(true);
    });
    // The list serves the colour reset and the search by name; the parent widget owns the link.
    m_links << link;
    return link;
}

// Finds a link by its object name, such as "A15"; null when none has it.
BackOfficeLink *FrmBackOffice::link(const QString &name) const
{
    for (BackOfficeLink *link : m_links)
        if (link->objectName() == name)
            return link;
    return nullptr;
}

// Covers the links in hidden edition frames too, so none of them is still red when its frame is
// shown.
void FrmBackOffice::BiruSemuaTombol()
{
    for (BackOfficeLink *link : m_links)
        link->setHot(false);
}

void FrmBackOffice::Activate()
{
    // Hiding all six first means that an edition word not in the list leaves none showing; the
    // links placed directly in the two main frames stay available.
    for (QFrame *frame : m_editionFrames)
        frame->hide();
    // Lower case makes the comparison ignore the letter case of the stored word.
    const QString word = programState().EditionWord.toLower();
    const QStringList editions = {QStringLiteral("sekolah"), QStringLiteral("universitas"),
                                  QStringLiteral("umum")};
    const int edition = editions.indexOf(word);
    if (edition < 0)
        return;
    // The frames are kept import frame first, in the order of editions, then the export's.
    m_editionFrames.at(edition)->show();
    m_editionFrames.at(edition + 3)->show();
}

void FrmBackOffice::resizeEvent(QResizeEvent *event)
{
    WorkingWindow::resizeEvent(event);
    // Calculated in twips from the window's pixel size. The button is 1095 by 375 twips, so it
    // ends 505 twips short of the right edge and 625 above the bottom.
    const int left = width() * kTwipsPerPixel - 1600;
    const int top = height() * kTwipsPerPixel - 1000;
    // A place off the window's left or top edge is kept, as the window gives it.
    m_keluar->move(twips(left), twips(top));
}

// Takes the hover colour away once the pointer reaches the window's own surface. The tracking
// switched on in the constructor makes these moves arrive without a button held.
void FrmBackOffice::mouseMoveEvent(QMouseEvent *event)
{
    // Only the bare surface counts, should a child ever pass a move on.
    if (!childAt(event->position().toPoint()))
        BiruSemuaTombol();
    WorkingWindow::mouseMoveEvent(event);
}

void FrmBackOffice::openRegistered(const QString &key)
{
    Shell *main = shell();
    const WindowRegistration *registration = registeredWindow(key);
    // Without a shell, or with a key nobody has registered, the click has no effect and no message
    // appears.
    if (main && registration)
        main->openChild(registration->className, registration->factory);
}

void FrmBackOffice::exportLink(const QString &link)
{
    const BackOfficeExport *what = backOfficeExport(link);
    if (!what)
        return;
    WorkbookExport workbook;
    workbook.baseName = what->baseName;
    workbook.subject = what->subject;
    // The item export brings its own headings; for the other links none are set here.
    if (link == QLatin1String("A11")) {
        workbook.sheet.headings = itemExportHeadings();
        workbook.sheet.headingFormatColumns = 26;
    }
    const auto connection = mainConnection();
    if (!connection) {
        // The writer is called even without a connection, with the failure flag set and a source
        // that gives no row, so this failure is reported along the same path as a failed
        // statement.
        exportWorkbook(workbook, [](QVariantList &) { return false; }, true,
                       QStringLiteral("koneksi ke database tidak terbuka."), this);
        return;
    }
    // Stays on through the writing as well, because the rows are read while the writer asks for
    // them.
    setCursor(Qt::WaitCursor);
    ExportSource source = openBackOfficeExport(*connection, *what);
    // The row function simply stops both at the last row and on a read error; this lets the writer
    // tell the two apart.
    workbook.readError = source.readError;
    // The source must outlive this call, since its row function holds the statement being read.
    exportWorkbook(workbook, source.rows, source.failed, source.reason, this);
    unsetCursor();
}

void FrmBackOffice::BackUpDatabase()
{
    FileDialogRequest request;
    // The request's folder field carries a suggested file name here. With the year first, the
    // names of several backups sort by day.
    request.folder = Seams::clock().now().date().toString(QStringLiteral("yyyy-MM-dd"))
                     + QStringLiteral("-Database.db");
    request.filter = QStringLiteral("Backup Database (*.db)");
    const QString target = Seams::messages().saveFileName(this, request);
    if (target.isEmpty())
        return;
    const QString title = QLatin1String(kApplicationTitle);
    // The two messages show the source and then the target. Their answers are not used, so the
    // copy goes ahead however they are closed.
    showMessage(programState().DatabasePath, title, MsgIcon::None, this);
    showMessage(target, title, MsgIcon::None, this);
    // The copy is read through the open connection, which stays open for every window.
    OpenDatabaseConnection();
    const auto connection = mainConnection();
    // An empty text means success, so a missing connection is given a text of its own and ends in
    // the same warning as a failed copy.
    const QString error = connection ? copyDatabase(*connection, target)
                                     : QStringLiteral("koneksi ke database tidak terbuka.");
    if (error.isEmpty())
        showMessage(QStringLiteral("Database berhasil dibackup"), {}, MsgIcon::Information,
                    this);
    else
        showMessage(QStringLiteral("Backup belum berhasil dikerjakan\r\n") + error, {},
                    MsgIcon::Warning, this);
}

void FrmBackOffice::FungsiRubahWallpaper()
{
    FileDialogRequest request;
    request.filter =
        QStringLiteral("File Gambar  (JPG, BMP, GIF, PNG) (*.jpg *.bmp *.gif *.png)");
    const QString picture = Seams::messages().openFileName(this, request);
    if (picture.isEmpty())
        return;
    // installWallpaper makes the same check, but its error text is not shown below; testing here
    // first lets the user learn why the file was refused.
    if (!isReadablePicture(picture)) {
        showMessage(QStringLiteral("File yang dipilih bukan gambar yang dapat dibaca:")
                        + QStringLiteral("\r\n") + QDir::toNativeSeparators(picture),
                    {}, MsgIcon::Warning, this);
        return;
    }
    // Any other failure leaves the old wallpaper, as quietly as a cancel.
    if (!installWallpaper(picture, programFolder()).isEmpty())
        return;
    Shell *main = shell();
    if (!main)
        return;
    main->FocusHomeScreen();
    // qobject_cast gives null for a null pointer or a window of another class, and the background
    // step is then skipped.
    if (auto *home = qobject_cast<FrmMuka *>(
            main->findChildWindow(QLatin1String(FrmMuka::staticMetaObject.className()))))
        home->AturBackground();
}

// Must run before anything looks up the key "backoffice". The factory makes a new window without a
// parent on each call, so its caller has to take charge of it.
void registerBackOfficeWindow()
{
    registerWorkingWindow(QStringLiteral("backoffice"), QStringLiteral("FrmBackOffice"),
                          [] { return new FrmBackOffice; });
}

#include "moc_FrmBackOffice.cpp"
