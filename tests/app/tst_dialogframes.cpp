/*
 * Opens dialogs one at a time against a new temporary database and checks their window flags,
 * fixed size, framed size and centring. Each data row carries an Opener, a function that builds
 * the window when the row runs, so one test body serves plain dialogs and lookup lists alike. A
 * lookup needs the item dialog behind it, which its Opener hands back through the reference
 * argument for the test to delete. The about box is tested apart and is never shown.
 */
#include "Driving.h"
#include "TempDatabase.h"
#include "TestSeams.h"

#include "app/AaAbout.h"
#include "app/FrmLokasiDatabase.h"
#include "app/FrmLokasiServer.h"
#include "app/FrmOperatorPertama.h"
#include "frames/Windows.h"
#include "master/AaBarangInput.h"
#include "master/BbPelangganInput.h"
#include "frames/ListWindow.h"

#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <QtTest>

#include <functional>

namespace {

using Opener = std::function<QWidget *(QWidget *&owner)>;

// The window is built inside the lambda because Qt Test calls the data function before init(),
// when the database of the row is not open yet. The owner is left alone and stays null.
template <typename T>
Opener plain()
{
    return [](QWidget *&) -> QWidget * { return new T; };
}

// A lookup list opened from the item dialog, which the test then owns too.
Opener lookup(void (AaBarangInput::*open)(), const char *className)
{
    // The lambda keeps only the pointer to the class name, so the text must outlive the data row,
    // as a string literal does.
    return [open, className](QWidget *&owner) -> QWidget * {
        auto *items = new AaBarangInput;
        owner = items;
        items->setMode(true);
        items->show();
        (items->*open)();
        return Windows::find(QLatin1String(className));
    };
}

} // namespace

// Lets a QVariant hold an Opener for the data column; the macro has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Opener)

class TestDialogFrames : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;

private slots:
    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        QVERIFY(m_temp->openWithSchema());
    }

    void cleanup()
    {
        // Deferred deletions are run while the database still exists.
        flushDeletes();
        m_temp.reset();
    }

    void fixedFrames_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<QSize>("outerTwips");
        QTest::addColumn<bool>("closeBox");
        // Sizes are in twips, 15 to a pixel: 11205 by 3510 is a frame of 747 by 234 pixels.
        QTest::newRow("database location") << plain<FrmLokasiDatabase>() << QSize(11205, 3510)
                                           << false;
        QTest::newRow("server location") << plain<FrmLokasiServer>() << QSize(7230, 4080)
                                         << true;
        QTest::newRow("first operator") << plain<FrmOperatorPertama>() << QSize(6300, 3600)
                                        << false;
        QTest::newRow("item entry") << plain<AaBarangInput>() << QSize(7005, 4485) << true;
        QTest::newRow("customer entry") << plain<BbPelangganInput>() << QSize(7680, 5745)
                                        << true;
        QTest::newRow("categories")
            << lookup(&AaBarangInput::showKategori, "AaBarangInputKategori")
            << QSize(4500, 7950) << true;
        QTest::newRow("sources") << lookup(&AaBarangInput::showSumber, "AaBarangInputSumber")
                                 << QSize(4335, 8565) << true;
        QTest::newRow("publishers")
            << lookup(&AaBarangInput::showPenerbit, "AaBarangInputPenerbit")
            << QSize(4350, 8490) << true;
    }

    // The designed size is the outer one, frame included, and the frame has only the
    // boxes that the window is designed with.
    void fixedFrames()
    {
        QFETCH(Opener, open);
        QFETCH(QSize, outerTwips);
        QFETCH(bool, closeBox);
        QWidget *owner = nullptr;
        QPointer<QWidget> window = open(owner);
        QVERIFY(window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const Qt::WindowFlags flags = window->windowFlags();
        QCOMPARE(window->windowType(), Qt::Dialog);
        // With this hint the title bar gets just the boxes named in the flags, not a default set.
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(flags.testFlag(Qt::WindowCloseButtonHint), closeBox);
        QCOMPARE(window->minimumSize(), window->maximumSize());
        // A window manager frames the window a moment after it is shown.
        QTRY_COMPARE(window->frameGeometry().size(), outerTwips / 15);
        const QPoint centre = window->screen()->availableGeometry().center();
        // One pixel is allowed for x and y together, because an even width or height has no middle
        // pixel.
        QTRY_VERIFY2((window->frameGeometry().center() - centre).manhattanLength() <= 1,
                     qPrintable(QStringLiteral("%1,%2")
                                    .arg(window->frameGeometry().center().x())
                                    .arg(window->frameGeometry().center().y())));
        // The list goes before the item dialog it was opened from; for a plain dialog the owner is
        // null and its delete does nothing.
        delete window;
        delete owner;
    }

    void aboutBoxIsAToolWindowWithACloseBoxOnly()
    {
        auto *about = new AaAbout;
        const Qt::WindowFlags flags = about->windowFlags();
        QCOMPARE(about->windowType(), Qt::Tool);
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(about->minimumSize(), about->maximumSize());
        delete about;
    }
};

QTEST_MAIN(TestDialogFrames)
#include "tst_dialogframes.moc"
