#pragma once

#include "app/RibbonMenu.h"
#include "frames/Shell.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPixmap>

class ImageList;
class QMdiArea;
class RibbonBar;

// The main window: the frame of the running program, with the ribbon across its top
// and the working windows as maximised children.
class FrmUtama : public QMainWindow, public Shell
{
    Q_OBJECT
public:
    explicit FrmUtama(QWidget *parent = nullptr);
    ~FrmUtama() override;

    // What the window does when it is loaded; called once before it is shown.
    void load();
    // Shown maximised; sized to the screen too, for desktops that do not maximise.
    void showFilled();
    // Builds the ribbon in the rental layout.
    void AturTAB();
    // Builds the ribbon in the full layout.
    void AturTAB2();
    // Shows the stored title bar text, or the built-in one when it is shorter than 5.
    void MenampilkanTitleBar() override;
    // Opens the window of a ribbon key; an unknown key, or one in other letter case,
    // does nothing.
    void dispatch(const QString &key);

    using WindowFactory = ::WindowFactory;
    QWidget *openChild(const QString &className, const WindowFactory &factory) override;
    QWidget *findChildWindow(const QString &className) const override;
    void FocusHomeScreen() override;

    QWidget *shellWindow() override { return this; }
    bool isEnabledForInput() const override { return m_enabled; }
    void setEnabledForInput(bool enabled) override { m_enabled = enabled; }
    QMdiArea *workingArea() const override { return m_mdi; }
    QPixmap workingBackground() const override;
    QColor workingBackColor() const override;
    void closeForNewLocation() override { close(); }
    void whenClosing(QObject *receiver, std::function<void()> handler) override;

    RibbonBar *ribbon() const { return m_ribbon; }
    QMdiArea *mdiArea() const { return m_mdi; }

signals:
    // The main window is closing for good.
    void closing();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildRibbon(MenuLayout layout);
    void activated();

    RibbonBar *m_ribbon;
    QMdiArea *m_mdi;
    std::unique_ptr<ImageList> m_images;
    bool m_enabled = true;
    // The working windows' background, decoded once per theme: every window that opens
    // asks for it, and a copy shares its pixels until one is painted on.
    mutable QPixmap m_background;
    mutable int m_backgroundTheme = -1;
};

// The exit question shown when the main window is closed.
class FrmUKeluar : public QWidget
{
    Q_OBJECT
public:
    explicit FrmUKeluar(QWidget *parent = nullptr);
    // Yes: lets the database go, starts the backup programs and ends the program.
    void Ya();
    // No: closes the question; the program goes on.
    void Tidak();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_ending = false;
};
