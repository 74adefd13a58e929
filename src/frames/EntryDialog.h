#pragma once

#include <QPointer>
#include <QWidget>

#include <initializer_list>

class BubbleButton;
class ListWindow;

// The entry dialog of a master list: window-modal over the main window, placed once
// at its designed outer size, showing the save button of a new record or that of a
// change, and closing or saving on Ctrl or Alt with K or S. A window adds its fields
// and says what its two saves do.
class EntryDialog : public QWidget
{
    Q_OBJECT
public:
    // Shows the save button of a new record (true) or of a change (false).
    void setMode(bool newRecord);
    // Opens the dialog, its fields filled, for a list whose selected row a change
    // rewrites and which a save refills; the main window is "disabled" until it closes.
    void openFor(ListWindow *list, bool newRecord);

protected:
    // The outer size is in twips; without a parent the dialog belongs to the main window.
    EntryDialog(const QString &name, int outerWidthTwips, int outerHeightTwips,
                QWidget *parent);

    // What CmdSimpan and CmdSimpanEdit (or Ctrl/Alt+S) do.
    virtual void saveNew() = 0;
    virtual void saveChange() = 0;

    // A button of the dialog's look at a place in twips.
    BubbleButton *button(const QString &name, const QString &caption, int left, int top);
    // CmdSimpanEdit and CmdSimpan, one over the other, and CmdKeluar; measures in twips.
    void addButtons(int saveLeft, int exitLeft, int top);
    // Whether Ctrl or Alt with K or S close or save; a dialog without those keys turns
    // them off.
    void setShortcutKeys(bool on) { m_shortcutKeys = on; }
    // Tab order: the fields as given, then the buttons.
    void setFieldOrder(std::initializer_list<QWidget *> fields);
    // Ends construction: the keys are watched on every child made so far, the
    // connection opened and the background filled.
    void finishSetup();
    // A failed field check: its message box, then the focus to the field; false.
    bool refuse(const QString &text, QWidget *field);

    ListWindow *list() const { return m_list; }
    bool isClosing() const { return m_closing; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool handleKey(QKeyEvent *event);

    BubbleButton *m_simpan = nullptr;
    BubbleButton *m_simpanEdit = nullptr;
    BubbleButton *m_keluar = nullptr;
    QPointer<ListWindow> m_list;
    bool m_closing = false;
    bool m_shortcutKeys = true;
};
