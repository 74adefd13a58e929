/*
 * Drives the back office window inside a real main window, logged in against a temporary database,
 * with simulated mouse input on the ribbon, links and buttons. The tests check who may open it,
 * which links an edition shows, its colours, cursor and layout, and what a click opens. Window
 * changes are read from the main window's MDI area, while messages and file dialogs are answered
 * and recorded by the test seams. Each test gets its own database and main window from init(), and
 * cleanup() takes them down in reverse order.
 */
#include "Driving.h"
#include "Fixtures.h"
#include "TempDatabase.h"
#include "TestSeams.h"

#include "app/FrmBackOffice.h"
#include "app/FrmMuka.h"
#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "app/RibbonMenu.h"
#include "frames/Shell.h"
#include "frames/Windows.h"
#include "labels/LabelWindows.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/RibbonBar.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QtTest>

#include <memory>

namespace {

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

// Stands for an import window, which the back office knows only by its key.
class StubImport : public QLabel
{
    Q_OBJECT
};

// Clicks a button found by its object name. When none is found the test is marked as failed, but
// QVERIFY2 returns from this helper alone, so the caller's next lines still run.
void clickButton(QWidget *window, const char *name)
{
    auto *button = window->findChild<BubbleButton *>(QLatin1String(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

QColor colourOf(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

// The links an operator can see: shown, and not clipped away by their frame.
QStringList seenLinks(const FrmBackOffice *window)
{
    QStringList names;
    // Two conditions are needed: isVisibleTo() is about hidden widgets, and a link placed outside
    // its frame still passes it, whereas its visible region is empty.
    for (const BackOfficeLink *link : window->links())
        if (link->isVisibleTo(window) && !link->visibleRegion().isEmpty())
            names << link->objectName();
    names.sort();
    return names;
}

// Takes its list by value and sorts as text, the same order seenLinks() gives, so "A11" comes
// before "A2" on both sides of a comparison.
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// A file that cannot be opened gives the same empty array as an empty file, so comparisons against
// it need non-empty expected bytes to prove anything.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A short write counts as failure. The file is closed when the local QFile goes, so the bytes can
// be read as soon as this returns.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An 8 by 6 picture of one colour. The small, uneven size lets a test recognise it later by its
// dimensions as well as by its colour.
QByteArray pngOf(const QColor &colour)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class TestBackOffice : public QObject
{
    Q_OBJECT

private:
    // Owns the database and its folder, where the wallpaper file also lies. It must outlive the
    // windows, so cleanup() resets it last.
    std::unique_ptr<TempDatabase> m_temp;
    // Holds the queue of answers for file dialogs and the record of the dialogs and messages that
    // came up.
    TestSeams m_seams;
    // Not owned here: cleanup() closes the window by its key and then clears this pointer.
    FrmUtama *m_main = nullptr;

    QString wallpaper() const { return m_temp->folder() + QStringLiteral("/wallpaper.jpg"); }

    // Gives the class name of the widget in the active child window, or an empty string when no
    // child is active, so a comparison fails with a readable name.
    QString activeChild() const
    {
        QMdiSubWindow *sub = m_main->mdiArea()->activeSubWindow();
        return sub && sub->widget() ? QLatin1String(sub->widget()->metaObject()->className())
                                    : QString();
    }

    // Through the ribbon, as the operator opens it: its tab first when it is not shown.
    FrmBackOffice *openByRibbon()
    {
        RibbonBar *bar = m_main->ribbon();
        bool clicked = clickRibbon(bar, QStringLiteral("backoffice"));
        // The button can be clicked only while its tab is shown, so the tabs are clicked in turn
        // until the button is hit. If no tab offers it, the result is null, which
        // onlyTheRightLeadsIn uses as its sign of refusal.
        for (int tab = 0; !clicked && tab < bar->tabGeometry().size(); ++tab) {
            QTest::mouseClick(bar, Qt::LeftButton, {},
                              RibbonBar::toPixels(bar->tabGeometry().at(tab).hit).center());
            clicked = clickRibbon(bar, QStringLiteral("backoffice"));
        }
        if (!clicked)
            return nullptr;
        return qobject_cast<FrmBackOffice *>(
            m_main->findChildWindow(QStringLiteral("FrmBackOffice")));
    }

    // Opens the window through the shell without the ribbon, for tests that care about its looks
    // rather than about how it was reached.
    FrmBackOffice *openDirectly()
    {
        return qobject_cast<FrmBackOffice *>(shell()->openChild(
            QStringLiteral("FrmBackOffice"), [] { return new FrmBackOffice; }));
    }

private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        registerBackOfficeWindow();
        registerLabelWindows();
        // Link A1 leads to this key. The key of link A2 is left unregistered on purpose of the
        // test that clicks both.
        registerWorkingWindow(QStringLiteral("FfImport1"), QStringLiteral("StubImport"),
                              [] { return new StubImport; });
    }

    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        QVERIFY(m_temp->openWithSchema());
        // The right has to be stored before the main window is opened for this user, as the ribbon
        // is judged by it.
        QVERIFY(grantRights(QStringLiteral("admin"), {QStringLiteral("BackOffice")}));
        m_main = openMainWindowAs(QStringLiteral("admin"), QStringLiteral("palvessa"));
        m_main->resize(1366, 768);
    }

    void cleanup()
    {
        closeWindows({QStringLiteral("FrmUtama")});
        // Carries out pending deletions now, so that no window is left when the database is reset
        // below.
        flushDeletes();
        m_main = nullptr;
        m_temp.reset();
    }

    void onlyTheRightLeadsIn_data()
    {
        QTest::addColumn<QString>("granted");
        QTest::addColumn<bool>("offered");
        QTest::newRow("granted") << "True" << true;
        QTest::newRow("refused") << "False" << false;
        // An empty text here is turned into a null QVariant by the test, so this row stores no
        // value at all instead of "False".
        QTest::newRow("no value") << "" << false;
    }

    void onlyTheRightLeadsIn()
    {
        QFETCH(QString, granted);
        QFETCH(bool, offered);
        // init() has already logged in as admin, so that window must be gone before another user's
        // main window is opened.
        closeWindows({QStringLiteral("FrmUtama")});
        flushDeletes();
        QVERIFY(grantRights(QStringLiteral("kasir"),
                            {{QStringLiteral("BackOffice"),
                              granted.isEmpty() ? QVariant() : QVariant(granted)},
                             {QStringLiteral("Kas"), QStringLiteral("True")}}));
        m_main = openMainWindowAs(QStringLiteral("kasir"), QStringLiteral("palvessa"));
        QStringList keys;
        for (const auto &button : m_main->ribbon()->buttons())
            keys << button.id;
        QCOMPARE(keys.contains(QStringLiteral("backoffice")), offered);
        // The cash right is granted in every row. Finding its button shows that the ribbon was
        // filled and that a missing back office button is due to its own right.
        QVERIFY(keys.contains(QStringLiteral("kas")));
        QCOMPARE(openByRibbon() != nullptr, offered);
    }

    void editionLinks_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QStringList>("links");
        // These six links are expected in every row; an edition adds its own to them.
        const QStringList always = {"A1", "A5", "A11", "A19", "A14", "A16"};
        QTest::newRow("umum") << "umum" << always + QStringList{"A6", "A18"};
        // Together with "Universitas" below, this row shows that capitals in the edition word make
        // no difference.
        QTest::newRow("UMUM") << "UMUM" << always + QStringList{"A6", "A18"};
        QTest::newRow("sekolah") << "sekolah" << always + QStringList{"A2", "A4", "A17", "A20"};
        QTest::newRow("Universitas")
            << "Universitas" << always + QStringList{"A3", "A7", "A12", "A13"};
        QTest::newRow("other") << "perusahaan" << always;
        // A trailing blank is not trimmed away: "umum " matches no edition and gets just the
        // common links.
        QTest::newRow("umum with blank") << "umum " << always;
    }

    void editionLinks()
    {
        QFETCH(QString, edition);
        QFETCH(QStringList, links);
        // Set before the window is opened, because the links shown are chosen from the word in
        // force when it is activated.
        programState().EditionWord = edition;
        FrmBackOffice *window = openByRibbon();
        QVERIFY(window);
        QCOMPARE(seenLinks(window), sorted(links));
        QCOMPARE(window->windowTitle(), QStringLiteral("Form1"));
        // A later activation follows the edition word of that moment.
        programState().EditionWord = QStringLiteral("sekolah");
        // Leaving for the home screen and coming back activates the same window again, as the next
        // comparison of pointers proves, and its links must change without a new window being
        // made.
        m_main->FocusHomeScreen();
        QCOMPARE(openByRibbon(), window);
        QCOMPARE(seenLinks(window), sorted({"A1", "A5", "A11", "A19", "A14", "A16", "A2", "A4",
                                            "A17", "A20"}));
    }

    void loginLogLinkIsNeverSeen()
    {
        for (const char *edition : {"umum", "sekolah", "universitas", "lain"}) {
            programState().EditionWord = QLatin1String(edition);
            FrmBackOffice *window = openByRibbon();
            QVERIFY(window);
            BackOfficeLink *a15 = window->link(QStringLiteral("A15"));
            QVERIFY(a15);
            QCOMPARE(a15->text(), QStringLiteral("Eksport Data LogLogin"));
            QCOMPARE(a15->parentWidget()->objectName(), QStringLiteral("Frame2"));
            // The link lies wholly outside its frame, so it exists and keeps its text but is
            // clipped away in each of the four editions tried.
            QVERIFY(!a15->geometry().intersects(a15->parentWidget()->rect()));
            QVERIFY(a15->visibleRegion().isEmpty());
            // Sizes are given in twips at 15 to the pixel, so this is 251 by 25 pixels.
            QCOMPARE(a15->size(), QSize(3765 / 15, 375 / 15));
            // Closes the window so that the next edition starts with a newly built one.
            window->closeToHomeScreen();
            flushDeletes();
        }
    }

    void hoverTurnsOneLinkRed()
    {
        programState().EditionWord = QStringLiteral("umum");
        FrmBackOffice *window = openByRibbon();
        QVERIFY(window);
        BackOfficeLink *a1 = window->link(QStringLiteral("A1"));
        BackOfficeLink *a5 = window->link(QStringLiteral("A5"));
        for (const BackOfficeLink *link : window->links())
            QCOMPARE(colourOf(link), kBlue);

        QTest::mouseMove(a1, QPoint(5, 5));
        QTRY_COMPARE(colourOf(a1), kRed);
        // Moving straight from one link to another must turn the new one red and the old one blue;
        // there is never a blank spot in between.
        QTest::mouseMove(a5, QPoint(5, 5));
        QTRY_COMPARE(colourOf(a5), kRed);
        QCOMPARE(colourOf(a1), kBlue);

        // The frame's blank inside, its header and title do not react.
        auto *frame = window->findChild<QFrame *>(QStringLiteral("Frame1"));
        QTest::mouseMove(frame, QPoint(frame->width() - 5, frame->height() - 5));
        QTest::mouseMove(window->findChild<QLabel *>(QStringLiteral("Header(0)")),
                         QPoint(300, 10));
        QTest::mouseMove(window->findChild<QWidget *>(QStringLiteral("CmdBarcode")),
                         QPoint(5, 5));
        // Staying red is the absence of a change, which cannot be waited for, so pending events
        // are handled first and the colour is compared once.
        QCoreApplication::processEvents();
        QCOMPARE(colourOf(a5), kRed);

        // The window's own surface turns every link blue.
        QTest::mouseMove(window, QPoint(window->width() - 5, 5));
        QTRY_COMPARE(colourOf(a5), kBlue);
        for (const BackOfficeLink *link : window->links())
            QCOMPARE(colourOf(link), kBlue);
    }

    void linksPointWithAHand()
    {
        FrmBackOffice *window = openDirectly();
        QVERIFY(window);
        // Six common links, two for umum, four each for sekolah and universitas, and the hidden
        // A15 make 17.
        QCOMPARE(window->links().size(), 17);
        for (const BackOfficeLink *link : window->links()) {
            QCOMPARE(link->cursor().shape(), Qt::BitmapCursor);
            QCOMPARE(link->cursor().pixmap().size(), QSize(32, 32));
            // The hot spot is the pixel that counts as the pointer's position: the eleventh column
            // of the top row.
            QCOMPARE(link->cursor().hotSpot(), QPoint(10, 0));
        }
        // The tip of the finger is drawn where the hot spot lies.
        const QImage hand = window->links().first()->cursor().pixmap().toImage();
        QVERIFY(qAlpha(hand.pixel(10, 1)) > 0);
        QCOMPARE(qAlpha(hand.pixel(0, 0)), 0);
    }

    void headerBandFades()
    {
        const QImage band = backOfficeHeaderBand().toImage();
        QCOMPARE(band.size(), QSize(159, 25));
        // Top, middle and bottom rows are sampled because the fade runs sideways and must be the
        // same at every height.
        for (int y : {0, 12, 24}) {
            QCOMPARE(QColor(band.pixel(0, y)), QColor(Qt::white));
            QCOMPARE(QColor(band.pixel(70, y)), QColor(Qt::white));
            const QColor right(band.pixel(158, y));
            // The right end is compared with a small tolerance, so that rounding in the gradient
            // does not fail the test.
            QVERIFY(qAbs(right.red() - 208) <= 2 && qAbs(right.green() - 218) <= 2
                    && right.blue() >= 245);
        }
        // A red value strictly between the white end's 255 and the right end's 208 shows a gradual
        // change and not a hard step.
        const QColor middle(band.pixel(120, 12));
        QVERIFY(middle.red() < 255 && middle.red() > 208);
        FrmBackOffice *window = openDirectly();
        for (const char *name : {"Header(0)", "Header(1)"}) {
            auto *header = window->findChild<QLabel *>(QLatin1String(name));
            QVERIFY2(header, name);
            QCOMPARE(header->geometry(), QRect(0, 0, 320, 37));
        }
        // The titles are drawn over the band.
        auto *title = window->findChild<QLabel *>(QStringLiteral("Label2"));
        QCOMPARE(title->text(), QStringLiteral("Import Data dari Excel"));
        // childAt() returns the topmost child at a point, so getting the title back means that the
        // header does not cover it.
        QCOMPARE(title->parentWidget()->childAt(title->geometry().center()), title);
    }

    void closeButtonPlace_data()
    {
        QTest::addColumn<QSize>("twipsSize");
        QTest::addColumn<QPoint>("twipsPlace");
        QTest::newRow("9000 x 6000") << QSize(9000, 6000) << QPoint(7400, 5000);
        QTest::newRow("design") << QSize(14880, 8115) << QPoint(13280, 7115);
        // The button's place is the window size less 1600 by 1000 twips. With a width of 1500 that
        // gives 1500 - 1600 = -100, so the button may start left of the window's edge.
        QTest::newRow("narrower than the button") << QSize(1500, 6000) << QPoint(-100, 5000);
    }

    void closeButtonPlace()
    {
        QFETCH(QSize, twipsSize);
        QFETCH(QPoint, twipsPlace);
        FrmBackOffice window;
        window.resize(600, 400);
        window.show();
        window.resize(twipsSize / 15);
        // Integer division drops the fraction: 7400 / 15 gives 493 and -100 / 15 gives -6, cut
        // towards zero.
        QCOMPARE(window.findChild<QWidget *>(QStringLiteral("CmdKeluar"))->pos(),
                 QPoint(twipsPlace.x() / 15, twipsPlace.y() / 15));
    }

    void memberCardButtonDoesNothing()
    {
        FrmBackOffice *window = openByRibbon();
        QVERIFY(window);
        // Counted after the back office is open, so an equal count afterwards means that the click
        // added no child window.
        const int children = m_main->mdiArea()->subWindowList().size();
        clickButton(window, "CmdKartuAnggota");
        QCoreApplication::processEvents();
        QCOMPARE(m_main->mdiArea()->subWindowList().size(), children);
        QCOMPARE(activeChild(), QStringLiteral("FrmBackOffice"));
        QVERIFY(m_seams.messages->shown.isEmpty());
        QVERIFY(window->findChild<QWidget *>(QStringLiteral("BubbleButton1"))->isHidden());
    }

    void linksAndButtonsOpenRegisteredWindows()
    {
        programState().EditionWord = QStringLiteral("sekolah");
        FrmBackOffice *window = openByRibbon();
        QVERIFY(window);
        clickButton(window, "CmdBarcode");
        QCOMPARE(activeChild(), QStringLiteral("FrmBarcode"));

        // The barcode window is now the active one, so the back office is brought forward again
        // before its link is clicked.
        QVERIFY(openByRibbon());
        BackOfficeLink *a1 = window->link(QStringLiteral("A1"));
        QTest::mouseClick(a1, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(activeChild(), QStringLiteral("StubImport"));

        // A window nobody registered: nothing opens, nothing is said.
        QVERIFY(openByRibbon());
        const int children = m_main->mdiArea()->subWindowList().size();
        QTest::mouseClick(window->link(QStringLiteral("A2")), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(m_main->mdiArea()->subWindowList().size(), children);
        QCOMPARE(activeChild(), QStringLiteral("FrmBackOffice"));
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    void keluarGoesHomeAndReopensAfresh()
    {
        FrmBackOffice *window = openByRibbon();
        QVERIFY(window);
        // Follows the first window without keeping it alive, so the test can tell later whether it
        // was destroyed.
        QPointer<FrmBackOffice> first(window);
        QTest::mouseMove(window->link(QStringLiteral("A1")), QPoint(5, 5));
        QTRY_COMPARE(colourOf(window->link(QStringLiteral("A1"))), kRed);
        clickButton(window, "CmdKeluar");
        // The closed window may be deleted later than the click, and findChildWindow() below must
        // not find it any more.
        flushDeletes();
        QCOMPARE(activeChild(), QStringLiteral("FrmMuka"));
        QVERIFY(!m_main->findChildWindow(QStringLiteral("FrmBackOffice")));
        FrmBackOffice *again = openByRibbon();
        QVERIFY(again);
        // A new window could be given the address of the old one, so addresses are compared only
        // if the first window still exists.
        QVERIFY(!first || again != first.data());
        QCOMPARE(colourOf(again->link(QStringLiteral("A1"))), kBlue);
    }

    void wallpaperPictureLandsUnchanged()
    {
        QVERIFY(writeBytes(wallpaper(), pngOf(Qt::blue)));
        const QByteArray red = pngOf(Qt::red);
        const QString chosen = m_temp->folder() + QStringLiteral("/merah.png");
        QVERIFY(writeBytes(chosen, red));
        FrmBackOffice *window = openByRibbon();
        QVERIFY(window);
        // The answer must be waiting before the click, since the dialog is answered while the
        // click is being handled.
        m_seams.messages->openAnswers.enqueue(chosen);
        clickButton(window, "CmdWallpaper");

        QCOMPARE(m_seams.messages->fileDialogs.size(), 1);
        QCOMPARE(m_seams.messages->fileDialogs.first().filter,
                 QStringLiteral("File Gambar  (JPG, BMP, GIF, PNG) (*.jpg *.bmp *.gif *.png)"));
        // Byte for byte the chosen PNG, even though the target is named .jpg: the file is copied
        // and not encoded again.
        QCOMPARE(fileBytes(wallpaper()), red);
        QVERIFY(m_seams.messages->shown.isEmpty());
        QCOMPARE(activeChild(), QStringLiteral("FrmMuka"));
        auto *home = qobject_cast<FrmMuka *>(m_main->findChildWindow(QStringLiteral("FrmMuka")));
        QVERIFY(home);
        const QImage shown = home->findChild<QLabel *>(QStringLiteral("Image1"))
                                 ->pixmap().toImage();
        // The home screen must already show the new picture, recognised by its 8 by 6 pixels and
        // by red in place of the earlier blue.
        QCOMPARE(shown.size(), QSize(8, 6));
        QCOMPARE(QColor(shown.pixel(3, 3)), QColor(Qt::red));
        // Nothing but the wallpaper is left in the program's folder.
        QCOMPARE(QDir(m_temp->folder()).entryList({QStringLiteral(".wallpaper*")},
                                                  QDir::Files | QDir::Hidden),
                 QStringList());
    }

    void wallpaperRefusals_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("told");
        QTest::newRow("text named .jpg") << QByteArray("bukan gambar\n") << false << true;
        QTest::newRow("empty file") << QByteArray() << false << true;
        // The first 30 bytes keep the PNG signature but stop inside the header chunk, which ends
        // at byte 33. A check of the signature alone would let this file through.
        QTest::newRow("cut-off png") << pngOf(Qt::red).left(30) << false << true;
        QTest::newRow("cancel") << QByteArray() << true << false;
    }

    void wallpaperRefusals()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, cancel);
        QFETCH(bool, told);
        const QByteArray old = pngOf(Qt::blue);
        QVERIFY(writeBytes(wallpaper(), old));
        const QString chosen = m_temp->folder() + QStringLiteral("/pilihan.jpg");
        QVERIFY(writeBytes(chosen, content));
        FrmBackOffice *window = openByRibbon();
        QVERIFY(window);
        // A null path is how the dialog reports that it was cancelled.
        m_seams.messages->openAnswers.enqueue(cancel ? QString() : chosen);
        clickButton(window, "CmdWallpaper");
        QCOMPARE(fileBytes(wallpaper()), old);
        // A file that is no picture earns one warning, while cancelling is the operator's own
        // choice and is passed over in silence.
        QCOMPARE(m_seams.messages->shown.size(), told ? 1 : 0);
        if (told) {
            QCOMPARE(m_seams.messages->shown.first().icon, MsgIcon::Warning);
            QVERIFY(m_seams.messages->shown.first().text.contains(QStringLiteral("gambar")));
        }
        // After a refusal the operator stays in the back office; a successful change leads to the
        // home screen.
        QCOMPARE(activeChild(), QStringLiteral("FrmBackOffice"));
    }
};

QTEST_MAIN(TestBackOffice)
#include "tst_backoffice.moc"
