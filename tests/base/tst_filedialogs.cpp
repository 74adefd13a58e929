/*
 * Checks in which folder a file dialog opens and which file name it proposes. The home and
 * configuration folders are pointed at a temporary directory before the first dialog is made, and
 * the tests share the Documents folder created there.
 */
#include "base/FileDialogs.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// The program's file dialogs start where it writes its files, not in the folder the
// program was started from.
class TestFileDialogs : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;

    QString documents() const { return m_home.path() + QStringLiteral("/Documents"); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("HOME", QFile::encodeName(m_home.path()));
        // Nothing is created under this path, so the user's own settings for the standard folders
        // cannot move the documents folder elsewhere.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.path() + QStringLiteral("/.c")));
        QVERIFY(QDir().mkpath(documents()));
    }

    void startsInTheDocumentsFolder_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::newRow("nothing asked") << QString() << "docs" << QString();
        QTest::newRow("a bare name") << "2026-12-16-Database.db" << "docs"
                                     << "2026-12-16-Database.db";
        QTest::newRow("a folder") << "/tmp" << "/tmp" << QString();
    }

    void startsInTheDocumentsFolder()
    {
        QFETCH(QString, asked);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        // The word docs in a row stands for the temporary folder, whose path differs from run to
        // run.
        if (folder == QLatin1String("docs"))
            folder = documents();
        FileDialogRequest request;
        request.folder = asked;
        const auto dialog = newFileDialog(nullptr, request, QFileDialog::AcceptSave);
        // Canonical paths are compared, so a symbolic link on the way does not matter.
        QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(folder).canonicalPath());
        const QStringList chosen = dialog->selectedFiles();
        // With no name proposed, the dialog may list nothing or the folder itself; both count as
        // an empty name.
        QCOMPARE(chosen.isEmpty() || QFileInfo(chosen.first()).isDir()
                     ? QString()
                     : QFileInfo(chosen.first()).fileName(),
                 name);
    }

    void withoutADocumentsFolderStartsAtHome()
    {
        QVERIFY(QDir(documents()).removeRecursively());
        QCOMPARE(fileDialogStart(QString()), QDir::homePath());
        // Put back, because the folder is shared with the other test.
        QVERIFY(QDir().mkpath(documents()));
    }
};

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
