#pragma once

#include "app/RibbonMenu.h"

#include <QMainWindow>
#include <QMdiSubWindow>

#include <functional>

class ImageList;
class QMdiArea;
class RibbonBar;

// The main window: the frame of the running program, with the ribbon across its top
// and the working windows as maximised children.
class FrmUtama : public QMainWindow
{
    Q_OBJECT
public:
    explicit FrmUtama(QWidget *parent = nullptr);
    ~FrmUtama() override;

    // What the window does when it is loaded; called once before it is shown.
    void load();
    // Shown maximised; sized to the screen too, for desktops that do not maximise.
    void showFilled();
    void AturTAB();
    void AturTAB2();
    void MenampilkanTitleBar();
    // Opens the window of a ribbon key; an unknown key, or one in other letter case,
    // does nothing.
    void dispatch(const QString &key);

    // Working windows register the key that opens them. The window is made on first
    // use and brought to the front afterwards.
    using WindowFactory = std::function<QWidget *()>;
    static void registerWindow(const QString &key, const QString &className,
                               WindowFactory factory);
    // Shows a window as a maximised child, made by the factory when it does not exist.
    QWidget *openChild(const QString &className, const WindowFactory &factory);
    QWidget *findChildWindow(const QString &className) const;
    void FocusHomeScreen();

    // Dialogs "disable" the main window while they are open; kept as state so that
    // the dialog itself stays usable.
    bool isEnabledForInput() const { return m_enabled; }
    void setEnabledForInput(bool enabled) { m_enabled = enabled; }

    RibbonBar *ribbon() const { return m_ribbon; }
    QMdiArea *mdiArea() const { return m_mdi; }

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
};

// The exit question shown when the main window is closed.
class FrmUKeluar : public QWidget
{
    Q_OBJECT
public:
    explicit FrmUKeluar(QWidget *parent = nullptr);
    void Ya();
    void Tidak();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_ending = false;
};
