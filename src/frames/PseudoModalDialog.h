#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

class FixedOuterSize;
class QLabel;
class QTimer;

// A text of a dialog at a place in twips; a place without a width fits the text.
struct PlacedText
{
    QString name;
    QString text;
    QRect place;
    QFont font;
    QColor color;
    bool wrap = false;
    bool visible = true; // a hidden one is there for whoever shows it
};

// What the focus keeper does at each tick while the dialog is open.
enum class Keeper { None, FocusThenDisable, DisableThenFocus, FocusOnly };

// Where a step of a dialog enables the main window again, around the opener's callback.
enum class MainStep { None, EnableBefore, EnableAfter };

// The frame shared by the lookups and the confirmations: owner, border, size, keeper.
struct DialogFrameConfig
{
    QString title;
    bool toolWindow = true; // the small title bar; otherwise a single border
    QSize outer;            // twips
    Keeper keeper = Keeper::None;
    int keeperInterval = 100; // ms
    // Whether the opener's closed callback runs before the main window is enabled.
    bool closedBeforeEnabling = false;
};

// A dialog that "disables" the main window while it is open without blocking anyone:
// owned by the main window when there is one, window-modal, placed centred at its
// designed outer size, a single instance (by class name) deleted on closing.
class PseudoModalDialog : public QWidget
{
    Q_OBJECT
public:
    // Shows the dialog (loading it the first time) or brings it to the front, then
    // disables the main window.
    void open();
    // Runs on every way of closing, after the dialog's own closing steps.
    void setClosed(std::function<void()> closed) { m_closed = std::move(closed); }
    QTimer *keeper() const { return m_keeper; }

protected:
    explicit PseudoModalDialog(const DialogFrameConfig &frame);

    // The steps of loading, run once before the dialog is first shown.
    virtual void load() {}
    // A becoming-active of the dialog's own (Windows::activationCounts).
    virtual void activated() {}

    // Closing hides the dialog to be shown again by the next opening, as if new: for a
    // dialog asked at every scan. What it shows is put back by putBack() on closing.
    void keepWhenClosed();
    virtual void putBack() {}

    static void setMainEnabled(bool enabled);
    // The main window enabled when the step says so.
    static void mainStep(MainStep step, MainStep at);
    // Makes the dialog the active window again when another one took it.
    void takeFocus();
    bool isClosing() const { return m_closing; }

    QLabel *placeText(const PlacedText &text);

    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void keep();

    static constexpr int kLeastMargin = 2; // pixels below and right of the last control

    DialogFrameConfig m_frame;
    FixedOuterSize *m_size;
    QTimer *m_keeper;
    std::function<void()> m_closed;
    bool m_loaded = false;
    bool m_closing = false;
    bool m_keepWhenClosed = false;
};
