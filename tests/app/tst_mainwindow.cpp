#include "Driving.h"
#include "TempDatabase.h"
#include "TestSeams.h"

#include "admin/RegionalSettings.h"
#include "app/AaAbout.h"
#include "app/FrmMuka.h"
#include "app/FrmUtama.h"
#include "app/ProgramState.h"
#include "app/Windows.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "ui/BubbleButton.h"
#include "ui/RibbonBar.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

namespace {

const QString kTitle = QStringLiteral("TIRVALO VIDAVA [VEDARUZ]");

class WorkingWindow : public QLabel
{
    Q_OBJECT
public:
    WorkingWindow() { setObjectName(QStringLiteral("WorkingWindow")); }
    static int closed;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closed;
        QLabel::closeEvent(event);
    }
};
int WorkingWindow::closed = 0;

class OtherWindow : public QLabel
{
    Q_OBJECT
};

QStringList childClasses(FrmUtama *main)
{
    QStringList names;
    for (QMdiSubWindow *sub : main->mdiArea()->subWindowList())
        if (sub->widget())
            names << QLatin1String(sub->widget()->metaObject()->className());
    names.sort();
    return names;
}

void makeExecutable(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;

    FrmUtama *openMain(const QString &operatorName = QStringLiteral("Admin"))
    {
        programState().CurrentOperatorName = operatorName;
        FrmUtama *main = Windows::instance<FrmUtama>();
        main->load();
        main->show();
        return main;
    }

    void setTitle(const QVariant &value)
    {
        QVERIFY(executeSql(QStringLiteral("INSERT INTO Pengaturan (Jenis, Nilai01) VALUES (?, ?)"),
                           {QStringLiteral("TitleBar"), value}));
    }

    QStringList ribbonCaptions(FrmUtama *main)
    {
        QStringList list;
        for (const auto &button : main->ribbon()->buttons())
            list << button.caption;
        return list;
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        FrmUtama::registerWindow(QStringLiteral("testkey"), QStringLiteral("WorkingWindow"),
                                 [] { return new WorkingWindow; });
        FrmUtama::registerWindow(QStringLiteral("other"), QStringLiteral("OtherWindow"),
                                 [] { return new OtherWindow; });
    }

    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        ProgramState &s = programState();
        s.BuiltInTitle = kTitle;
        s.BrandWord = QStringLiteral("kelvamorisan");
        s.EditionWord = QStringLiteral("umum");
        s.ThemeNumber = 1;
        RegionalSettings::setLocaleName(QStringLiteral("en_US"));
        QVERIFY(m_temp->open());
        CreateSchemaTables();
        AddSchemaColumns();
        QVERIFY(executeSql(QStringLiteral(
            "INSERT INTO MASTERUSER (Nama, Barang, Kas, Sewa) VALUES ('Admin', 'True', 'True', "
            "'False')")));
        WorkingWindow::closed = 0;
    }

    void cleanup()
    {
        programState().MainWindowCloseGuard = 0;
        for (const QString &name : {QStringLiteral("FrmUtama"), QStringLiteral("FrmUKeluar"),
                                    QStringLiteral("AaAbout")})
            Windows::unload(name);
        flushDeletes();
        m_temp.reset();
    }

    void titleRule_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("caption");
        QTest::newRow("four letters") << QVariant("Toko") << kTitle;
        QTest::newRow("four letters in blanks") << QVariant("  Toko  ") << kTitle;
        QTest::newRow("five letters") << QVariant("Toko1") << "Toko1";
        QTest::newRow("five with blanks kept") << QVariant("  Toko Gas ") << "  Toko Gas ";
        QTest::newRow("only blanks") << QVariant("          ") << kTitle;
        QTest::newRow("null") << QVariant() << kTitle;
        QTest::newRow("no row") << QVariant("<none>") << kTitle;
    }

    void titleRule()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, caption);
        if (stored.toString() != QLatin1String("<none>"))
            setTitle(stored.isNull() ? QVariant(QMetaType(QMetaType::QString)) : stored);
        FrmUtama *main = openMain();
        QCOMPARE(main->windowTitle(), caption);
    }

    void newTitleShowsAtOnce()
    {
        FrmUtama *main = openMain();
        setTitle(QStringLiteral("TOKO GAS MAKMUR"));
        main->MenampilkanTitleBar();
        QCOMPARE(main->windowTitle(), QStringLiteral("TOKO GAS MAKMUR"));
    }

    void loadSetsTheGuardAndOpensTheHomeScreen()
    {
        FrmUtama *main = openMain();
        QCOMPARE(programState().MainWindowCloseGuard, qint16(1));
        QCOMPARE(childClasses(main), QStringList{"FrmMuka"});
    }

    void ribbonFollowsTheRights_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("rental layout") << "kelvamorisan" << "admin"
                                       << QStringList{"   VIDAVA   ", "     KAS     "};
        QTest::newRow("full layout") << "Palvessa" << "Admin"
                                     << QStringList{"   BUKU   ", "   KAS   ",
                                                    "PALVESSA\r\nTentang\r\nProgram\r\nIni"};
        QTest::newRow("unknown operator") << "kelvamorisan" << "Budi" << QStringList{};
        QTest::newRow("no operator grants nothing") << "kelvamorisan" << "" << QStringList{};
    }

    void ribbonFollowsTheRights()
    {
        QFETCH(QString, brand);
        QFETCH(QString, operatorName);
        QFETCH(QStringList, captions);
        programState().BrandWord = brand;
        FrmUtama *main = openMain(operatorName);
        QCOMPARE(ribbonCaptions(main), captions);
        QCOMPARE(main->ribbon()->Theme(), qint16(1));
    }

    void dispatchOpensOnceAndRaisesAfterwards()
    {
        FrmUtama *main = openMain();
        main->dispatch(QStringLiteral("testkey"));
        main->dispatch(QStringLiteral("other"));
        QCOMPARE(childClasses(main), (QStringList{"FrmMuka", "OtherWindow", "WorkingWindow"}));
        main->dispatch(QStringLiteral("testkey"));
        QCOMPARE(childClasses(main).size(), 3);
        QCOMPARE(QLatin1String(main->mdiArea()->activeSubWindow()->widget()->metaObject()
                                   ->className()),
                 QStringLiteral("WorkingWindow"));
        main->dispatch(QStringLiteral("TESTKEY"));
        main->dispatch(QStringLiteral("Barang"));
        main->dispatch(QStringLiteral("tidak ada"));
        QCOMPARE(childClasses(main).size(), 3);
    }

    void aboutOpensItsSingleBox()
    {
        FrmUtama *main = openMain();
        main->dispatch(QStringLiteral("about"));
        AaAbout *about = Windows::find<AaAbout>();
        QVERIFY(about && about->isVisible());
        main->dispatch(QStringLiteral("about"));
        QCOMPARE(Windows::find<AaAbout>(), about);
        QVERIFY(main->isEnabledForInput());
    }

    void closingClosesTheWorkingWindowsThenAsks()
    {
        FrmUtama *main = openMain();
        main->dispatch(QStringLiteral("testkey"));
        main->close();
        flushDeletes();
        QCOMPARE(WorkingWindow::closed, 1);
        QCOMPARE(Windows::find<FrmUtama>(), main);
        QVERIFY(childClasses(main).isEmpty());
        FrmUKeluar *question = Windows::find<FrmUKeluar>();
        QVERIFY(question && question->isVisible());
        QVERIFY(!main->isEnabledForInput());
        auto *label = question->findChild<QLabel *>(QStringLiteral("Label1"));
        QCOMPARE(label->text(), QStringLiteral("Keluar dari program ini ?"));
    }

    void tidakAndTheCloseBoxBringBackTheHomeScreenOnly_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Tidak") << false;
        QTest::newRow("close box") << true;
    }

    void tidakAndTheCloseBoxBringBackTheHomeScreenOnly()
    {
        QFETCH(bool, closeBox);
        FrmUtama *main = openMain();
        main->dispatch(QStringLiteral("testkey"));
        main->close();
        flushDeletes();
        FrmUKeluar *question = Windows::find<FrmUKeluar>();
        if (closeBox) {
            question->close();
        } else {
            auto *no = question->findChild<BubbleButton *>(QStringLiteral("CmDTidak"));
            QTest::mouseClick(no, Qt::LeftButton, {}, no->rect().center());
        }
        flushDeletes();
        QVERIFY(!Windows::find<FrmUKeluar>());
        QCOMPARE(childClasses(main), QStringList{"FrmMuka"});
        QVERIFY(main->isEnabledForInput());
        QVERIFY(m_seams.processes->endings.isEmpty());
    }

    void guardZeroClosesWithoutAsking()
    {
        FrmUtama *main = openMain();
        QPointer<FrmUtama> alive(main);
        programState().MainWindowCloseGuard = 0;
        main->close();
        flushDeletes();
        QVERIFY(!alive);
        QVERIFY(!Windows::find<FrmUKeluar>());
    }

    void yaStartsOnlyTheBackupsBesideTheProgramAndEnds_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("started");
        QTest::newRow("none") << QStringList{} << QStringList{};
        QTest::newRow("both") << QStringList{"DuzoVoziroZ", "VuduDeveziZ.exe"}
                              << QStringList{"DuzoVoziroZ", "VuduDeveziZ.exe"};
        QTest::newRow("only on the search path") << QStringList{"@PATH@DuzoVoziroZ"}
                                                 << QStringList{};
        QTest::newRow("one, not executable other")
            << QStringList{"VuduDeveziZ", "-DuzoVoziroZ"} << QStringList{"VuduDeveziZ"};
    }

    void yaStartsOnlyTheBackupsBesideTheProgramAndEnds()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, started);
        for (const QString &file : files) {
            if (file.startsWith(QLatin1String("@PATH@"))) {
                // A program of that name on the search path is never started.
                const QString dir = m_temp->folder() + QStringLiteral("/bin");
                QDir().mkpath(dir);
                makeExecutable(dir + QLatin1Char('/') + file.mid(6));
                qputenv("PATH", dir.toUtf8() + ':' + qgetenv("PATH"));
            } else if (file.startsWith(QLatin1Char('-'))) {
                QFile plain(m_temp->folder() + QLatin1Char('/') + file.mid(1));
                QVERIFY(plain.open(QIODevice::WriteOnly));
            } else {
                makeExecutable(m_temp->folder() + QLatin1Char('/') + file);
            }
        }
        FrmUtama *main = openMain();
        main->close();
        FrmUKeluar *question = Windows::find<FrmUKeluar>();
        auto *yes = question->findChild<BubbleButton *>(QStringLiteral("CmdYa"));
        QTest::mouseClick(yes, Qt::LeftButton, {}, yes->rect().center());
        QStringList programs;
        for (const auto &start : m_seams.processes->started)
            programs << start.program;
        QStringList expected;
        for (const QString &name : started)
            expected << m_temp->folder() + QLatin1Char('/') + name;
        QCOMPARE(programs, expected);
        QCOMPARE(m_seams.processes->endings, QList<int>{0});
        QVERIFY(!programState().MainConnection);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
