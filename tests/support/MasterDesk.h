#pragma once

#include "DatabaseKinds.h"
#include "TestSeams.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class BubbleButton;
class FrmUtama;
class ListWindow;
class QWidget;

// A master list of the shop and its entry dialog, as their tests open them.
struct MasterWindow
{
    QString list;        // class of the list window
    QString dialog;      // class of its entry dialog
    QString menuKey;     // what the ribbon dispatches to open the list
    QStringList rights;  // view, add, change, delete
    QString table;
    QStringList columns; // the stored columns read back, the code first
    // The columns of a stored row of this code, as the shop would have typed them.
    QVariantMap (*stored)(const QString &code);
};

MasterWindow itemWindow();
MasterWindow customerWindow();

// A fresh database of the running row's kind, the operator "Admin" holding every right of
// the window, and the main window open on its list.
class MasterDesk
{
public:
    // A row of the server kind opens serverDatabase on the server, which the desk starts
    // once for all its rows.
    explicit MasterDesk(const QString &serverDatabase = QStringLiteral("isian"),
                        MariaDbServer::Sharing sharing = MariaDbServer::Own)
        : m_kind(serverDatabase, sharing)
    {
    }
    ~MasterDesk() { close(); }

    // False when the database, the rights or the list did not open, with why in error(),
    // or, where the server programs are missing, with skipReason().
    bool open(const MasterWindow &window);
    // Closes the dialog and the main window.
    void close();
    const QString &error() const { return m_error; }
    const QString &skipReason() const { return m_skipReason; }

    const MasterWindow &window() const { return m_window; }
    // The temporary program folder of either kind.
    TempDatabase &temp() { return *m_kind.folder(); }
    FrmUtama *main() const { return m_main; }
    ListWindow *list() const;
    // The open entry dialog, or nullptr.
    QWidget *dialog() const;
    ScriptedMessages *messages() const { return m_seams.messages; }
    const QList<MessageRequest> &shown() const { return m_seams.messages->shown; }

    // Opens the dialog by a click on CmdTambah, or on CmdRubah with that row selected.
    QWidget *openNew();
    QWidget *openEdit(int row);

    bool add(const QString &code) const;
    // Every stored row, sorted by the code; the stored codes alone.
    QList<QVariantMap> storedRows() const;
    QStringList storedCodes() const;
    // The codes the list shows, top to bottom.
    QStringList listedCodes() const;

private:
    MasterWindow m_window;
    KindDatabase m_kind;
    TestSeams m_seams;
    FrmUtama *m_main = nullptr;
    QString m_error;
    QString m_skipReason;
};

// A master list as its own tests open it, alone: a fresh database of the running row's
// kind and the operator "Admin" signed in, holding the window's rights to add, change and
// delete.
class MasterListDesk
{
public:
    // A row of the server kind opens serverDatabase on the server.
    explicit MasterListDesk(const QString &serverDatabase = QStringLiteral("daftar"),
                            MariaDbServer::Sharing sharing = MariaDbServer::Own)
        : m_kind(serverDatabase, sharing)
    {
    }

    // False when the database or the rights did not come, with why in error(), or, where
    // the server programs are missing, with skipReason().
    bool open(const MasterWindow &window);
    // Deletes the list and closes its entry dialog.
    void close();
    const QString &error() const { return m_error; }
    const QString &skipReason() const { return m_skipReason; }
    KindDatabase &database() { return m_kind; }

    bool setRights(const QVariant &add, const QVariant &edit, const QVariant &remove) const;
    const MasterWindow &window() const { return m_window; }
    TestSeams &seams() { return m_seams; }
    const QList<MessageRequest> &shown() const { return m_seams.messages->shown; }

    // The list shown, or nullptr; the desk deletes it at closing.
    ListWindow *list = nullptr;

    BubbleButton *button(const char *name) const;
    // Clicks a button of the list, which must be shown.
    void click(const char *name) const;
    void select(int row) const;
    QStringList column(int k) const;
    QStringList storedCodes() const;

private:
    MasterWindow m_window;
    KindDatabase m_kind;
    TestSeams m_seams;
    QString m_error;
    QString m_skipReason;
};
