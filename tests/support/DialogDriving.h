#pragma once

#include "TempDatabase.h"
#include "TestSeams.h"

#include "frames/Shell.h"
#include "frames/Windows.h"
#include "frames/ConfirmDialog.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <memory>
#include <optional>

class SearchListDialog;

// The main window as the pseudo-modal dialogs see it: its enabled state, written into
// the journal that the callbacks write too, so the order of the steps shows.
class FakeShell : public Shell
{
public:
    explicit FakeShell(QStringList *journal);
    QWidget *shellWindow() override { return &m_window; }
    bool isEnabledForInput() const override { return m_enabled; }
    void setEnabledForInput(bool enabled) override;
    void FocusHomeScreen() override {}
    QMdiArea *workingArea() const override { return nullptr; }
    QWidget *openChild(const QString &, const WindowFactory &) override { return nullptr; }
    QWidget *findChildWindow(const QString &) const override { return nullptr; }
    QPixmap workingBackground() const override { return {}; }
    QColor workingBackColor() const override { return {}; }
    void MenampilkanTitleBar() override {}
    void closeForNewLocation() override {}
    void whenClosing(QObject *, std::function<void()>) override {}

private:
    QWidget m_window;
    QStringList *m_journal;
    bool m_enabled = true;
};

// A fresh database and the fake main window shown and active, with the journal its
// dialogs' callbacks write into.
class DialogDesk
{
public:
    // False when the database did not open or the main window never became active.
    bool open();
    // Closes those of the named dialogs still open and takes the main window away.
    void close(const QStringList &dialogs);

    QStringList journal;
    std::unique_ptr<FakeShell> shell;
    TestSeams seams;

private:
    std::unique_ptr<TempDatabase> m_temp;
};

// The cells of column k of a lookup's list, top to bottom.
QStringList column(const SearchListDialog *d, int k);

// Selects a row of a lookup's list with a click, then double-clicks it.
void doubleClickRow(SearchListDialog *d, int row);

bool addCustomer(const QString &kode, const QString &nama, const QString &alamat = {});

// Opens a lookup as its window does, its callbacks writing into the journal, and waits
// until it is the active window; the journal is emptied then. Null when it never is.
template<class T>
T *openRecordedList(QStringList &journal)
{
    T *d = Windows::instance<T>();
    d->setChosen([&journal](const std::optional<QString> &code) {
        journal << QStringLiteral("chosen ") + code.value_or(QStringLiteral("(none)"));
    });
    d->setClosed([&journal] { journal << QStringLiteral("closed"); });
    d->open();
    if (!QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }))
        return nullptr;
    journal.clear();
    return d;
}

// The same for a confirmation, filled with a code and a name after it is shown.
template<class T>
T *openRecordedConfirmation(QStringList &journal, const QString &kode = QStringLiteral("K01"),
                            const QString &nama = QStringLiteral("Sinar Gas"))
{
    T *d = Windows::instance<T>();
    d->setAccepted([&journal] { journal << QStringLiteral("accepted"); });
    d->setCancelled([&journal] { journal << QStringLiteral("cancelled"); });
    d->setClosed([&journal] { journal << QStringLiteral("closed"); });
    d->open();
    d->setKode(kode);
    d->setNama(nama);
    if (!QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }))
        return nullptr;
    journal.clear();
    return d;
}

// Whether a closed confirmation was kept for the next scan as if it were gone: hidden, no
// longer found, and taken back by the next opening with its design texts.
template<class T>
bool keptForTheNextScan(ConfirmDialog *closed)
{
    if (!closed || closed->isVisible() || Windows::find<T>())
        return false;
    T *again = Windows::instance<T>();
    return again == closed && again->kode() == QStringLiteral("-")
        && again->nama() == QStringLiteral("-");
}
