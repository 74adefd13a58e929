/*
 * Opens eight pseudo-modal dialogs by class name and checks first the frame each comes up with,
 * then, for the four confirmations, the order of enabling the main window, running the callback
 * and closing. The data rows carry names as strings, which openByName and keptByName turn into
 * typed calls. The callbacks write into the journal of the shared desk, which init opens before a
 * row and cleanup closes after it. The journal is compared whole, so a step too many fails a row
 * just as a missing one does.
 */
#include "DialogDriving.h"
#include "Driving.h"

#include "frames/ProgramState.h"
#include "circulation/CcSewaDialogs.h"
#include "circulation/DdKembaliDialogs.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QtTest>

// The frames of the rental's and the return's lookups and confirmations, all built on the
// pseudo-modal dialog, written once and checked on each.

namespace {

// Opens the named dialog as its window does, its callbacks writing into the journal.
PseudoModalDialog *openByName(const QString &name, QStringList &journal)
{
    // The helpers are templates and need the type at compile time, hence this chain from string to
    // class. A dialog added here also needs its name in kDialogs.
    if (name == QLatin1String("CcSewaPelanggan"))
        return openRecordedList<CcSewaPelanggan>(journal);
    if (name == QLatin1String("CcSewaDVD"))
        return openRecordedList<CcSewaDVD>(journal);
    if (name == QLatin1String("CcSewaInput"))
        return openRecordedConfirmation<CcSewaInput>(journal);
    if (name == QLatin1String("CcSewaKonfirmasiPelanggan"))
        return openRecordedConfirmation<CcSewaKonfirmasiPelanggan>(journal);
    if (name == QLatin1String("DdKembaliPelanggan"))
        return openRecordedList<DdKembaliPelanggan>(journal);
    if (name == QLatin1String("DdKembaliDVD")) {
        // The list of items out takes a callback that returns a code, here P001. It is set on the
        // instance before the list is opened, so it is in place by then.
        Windows::instance<DdKembaliDVD>()->setFillBy([] { return QStringLiteral("P001"); });
        return openRecordedList<DdKembaliDVD>(journal);
    }
    // Code and name are passed here, while the other confirmations take the helper's defaults. The
    // rental rows of confirmationSteps read those defaults back as K01 and Sinar Gas.
    if (name == QLatin1String("DdKembaliInput"))
        return openRecordedConfirmation<DdKembaliInput>(journal, "G1", "Tabung Biru");
    // A name that matched none of the tests above ends here too; framesAsDesigned compares the
    // class name and so notices a misspelt one.
    return openRecordedConfirmation<DdKembaliKonfirmasiPelanggan>(journal);
}

// Whether the named confirmation, closed, was kept for the next scan.
bool keptByName(const QString &name, ConfirmDialog *closed)
{
    // Expects the pointer as it stands after the deferred deletes have run: null if closing
    // destroyed the dialog. The last return again serves whatever name is left over.
    if (name == QLatin1String("CcSewaInput"))
        return keptForTheNextScan<CcSewaInput>(closed);
    if (name == QLatin1String("CcSewaKonfirmasiPelanggan"))
        return keptForTheNextScan<CcSewaKonfirmasiPelanggan>(closed);
    if (name == QLatin1String("DdKembaliInput"))
        return keptForTheNextScan<DdKembaliInput>(closed);
    return keptForTheNextScan<DdKembaliKonfirmasiPelanggan>(closed);
}

// Handed to the desk at cleanup, so that a dialog left open by one row, as framesAsDesigned leaves
// its own, does not reach the next.
const QStringList kDialogs{"CcSewaPelanggan", "CcSewaKonfirmasiPelanggan", "CcSewaDVD",
                           "CcSewaInput",     "DdKembaliPelanggan",        "DdKembaliDVD",
                           "DdKembaliInput",  "DdKembaliKonfirmasiPelanggan"};

} // namespace

class TestCirculationDialogs : public QObject
{
    Q_OBJECT

private:
    DialogDesk m_desk;

private slots:
    // Qt Test runs this before each data row, and a failure here skips the row instead of running
    // it without a desk.
    void init() { QVERIFY(m_desk.open()); }
    void cleanup() { m_desk.close(kDialogs); }
    void cleanupTestCase() { resetProgramState(); }

    void framesAsDesigned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<bool>("tool");
        QTest::addColumn<int>("keeper"); // ms; 0 when none runs
        QTest::newRow("rental: customer lookup")
            << "CcSewaPelanggan" << "Pencarian data anggota" << QSize(532, 380) << true << 0;
        QTest::newRow("rental: customer confirmation")
            << "CcSewaKonfirmasiPelanggan" << "" << QSize(400, 129) << true << 100;
        QTest::newRow("rental: item lookup") << "CcSewaDVD" << "" << QSize(772, 461) << false << 0;
        QTest::newRow("rental: item confirmation")
            << "CcSewaInput" << "" << QSize(447, 119) << true << 100;
        QTest::newRow("return: customer lookup")
            << "DdKembaliPelanggan" << "Pencarian data anggota" << QSize(532, 381) << true << 0;
        QTest::newRow("return: customer confirmation")
            << "DdKembaliKonfirmasiPelanggan" << "" << QSize(394, 128) << true << 100;
        // The one lookup whose timer runs, at 500 ms; the confirmations run theirs at 100 ms and
        // the other three lookups none.
        QTest::newRow("return: items out")
            << "DdKembaliDVD" << "" << QSize(692, 190) << false << 500;
        QTest::newRow("return: item confirmation")
            << "DdKembaliInput" << "" << QSize(445, 122) << true << 100;
    }

    void framesAsDesigned()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QSize, outer);
        QFETCH(bool, tool);
        QFETCH(int, keeper);
        PseudoModalDialog *d = openByName(name, m_desk.journal);
        QVERIFY(d);
        // Proves that openByName took the right branch, and that the dialog has its own Q_OBJECT:
        // without it the meta-object would report the base class.
        QCOMPARE(d->metaObject()->className(), qPrintable(name));
        QCOMPARE(d->parentWidget(), m_desk.shell->shellWindow());
        QCOMPARE(d->windowModality(), Qt::WindowModal);
        QCOMPARE(d->windowTitle(), title);
        // The frame geometry counts the title bar and borders, so the expected sizes are outer
        // sizes, not those of the client area.
        QCOMPARE(d->frameGeometry().size(), outer);
        const Qt::WindowFlags flags = d->windowFlags();
        QCOMPARE(flags.testFlag(Qt::Tool), tool);
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(d->keeper()->objectName(), QString("Timer1"));
        QCOMPARE(d->keeper()->isActive(), keeper > 0);
        if (keeper > 0)
            QCOMPARE(d->keeper()->interval(), keeper);
        // The main window is "disabled" as state only: its widget takes input still.
        QVERIFY(!m_desk.shell->isEnabledForInput());
        QVERIFY(m_desk.shell->shellWindow()->isEnabled());
        // A lookup is deleted on closing; a confirmation, asked at every scan, is kept.
        QCOMPARE(d->testAttribute(Qt::WA_DeleteOnClose), !qobject_cast<ConfirmDialog *>(d));
    }

    // Where each button enables the main window against the window's callback.
    void confirmationSteps_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("steps");
        // The label of the name the rental's confirmations show beside the code.
        QTest::addColumn<QString>("nameLabel");
        const QString rentalCustomer = QStringLiteral("CcSewaKonfirmasiPelanggan");
        const QString rentalItem = QStringLiteral("CcSewaInput");
        // The first "main on" belongs to the button, the second to the closing: the close box row
        // below, with no button involved, gives just "main on" and "closed".
        QTest::newRow("rental: customer Setuju")
            << rentalCustomer << "CmdSetuju"
            << QStringList{"main on", "accepted", "main on", "closed"}
            << "TxtPelangganNama";
        // Here the callback runs while the main window is still off; the return's customer Batal
        // enables it first. The two orders differ and are fixed separately.
        QTest::newRow("rental: customer Batal")
            << rentalCustomer << "CmdBatal"
            << QStringList{"cancelled", "main on", "main on", "closed"}
            << "TxtPelangganNama";
        QTest::newRow("rental: customer close box")
            << rentalCustomer << "" << QStringList{"main on", "closed"} << "TxtPelangganNama";
        // The rental's item confirmation reports "closed" before "main on", the reverse of the
        // other three confirmations.
        QTest::newRow("rental: item Setuju Pinjam")
            << rentalItem << "CmdSewa" << QStringList{"accepted", "closed", "main on"}
            << "TxtBarangNama";
        QTest::newRow("rental: item Batal")
            << rentalItem << "CmdKeluar" << QStringList{"cancelled", "closed", "main on"}
            << "TxtBarangNama";
        QTest::newRow("rental: item close box")
            << rentalItem << "" << QStringList{"closed", "main on"} << "TxtBarangNama";
        const QString returnCustomer = QStringLiteral("DdKembaliKonfirmasiPelanggan");
        const QString returnItem = QStringLiteral("DdKembaliInput");
        QTest::newRow("return: customer Setuju")
            << returnCustomer << "CmdSetuju"
            << QStringList{"main on", "accepted", "main on", "closed"}
            << "";
        QTest::newRow("return: customer Batal")
            << returnCustomer << "CmdBatal"
            << QStringList{"main on", "cancelled", "main on", "closed"}
            << "";
        QTest::newRow("return: customer close box")
            << returnCustomer << "" << QStringList{"main on", "closed"} << "";
        // Unlike the customer's Setuju, nothing enables the main window before "accepted"; the
        // single "main on" comes with the closing.
        QTest::newRow("return: item Setuju Kembalikan")
            << returnItem << "CmdSewa" << QStringList{"accepted", "main on", "closed"} << "";
        QTest::newRow("return: item Batal")
            << returnItem << "CmdKeluar" << QStringList{"main on", "cancelled", "main on", "closed"}
            << "";
        QTest::newRow("return: item close box runs no Batal")
            << returnItem << "" << QStringList{"main on", "closed"} << "";
    }

    void confirmationSteps()
    {
        QFETCH(QString, name);
        QFETCH(QString, action);
        QFETCH(QStringList, steps);
        QFETCH(QString, nameLabel);
        // A guarded pointer, since the dialog is used again after closing: had it been deleted,
        // this would turn null instead of dangling.
        QPointer<PseudoModalDialog> d = openByName(name, m_desk.journal);
        QVERIFY(d);
        if (!nameLabel.isEmpty()) {
            QCOMPARE(d->findChild<QLabel *>(QStringLiteral("TxtKode"))->text(), QString("K01"));
            QCOMPARE(d->findChild<QLabel *>(nameLabel)->text(), QString("Sinar Gas"));
        }
        // An empty action stands for the close box; otherwise it is the object name of the button
        // to click.
        if (action.isEmpty())
            d->close();
        else
            clickAtCentre(d, qPrintable(action));
        QCOMPARE(m_desk.journal, steps);
        // Runs the pending deletes first, so a confirmation that was only scheduled for deletion
        // is not mistaken for one that was kept.
        flushDeletes();
        QVERIFY(m_desk.shell->isEnabledForInput());
        QVERIFY(keptByName(name, qobject_cast<ConfirmDialog *>(d)));
    }
};

QTEST_MAIN(TestCirculationDialogs)
#include "tst_circulationdialogs.moc"
