#pragma once

#include "data/Statements.h"
#include "frames/ListColumns.h"
#include "ui/PixelCanvas.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class BubbleButton;
class FixedOuterSize;
class ListRowsModel;
class QLabel;
class QLineEdit;
class QTableView;
class QTimer;
class SqlDialect;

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

// A confirmation's caption in blue, or its bold value in navy, in MS Sans Serif 9.75 at a
// place in twips that fits the text.
PlacedText confirmationText(const char *name, const char *shown, int left, int top,
                            bool value = false);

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

// A lookup list: an optional search box over a report-style list whose first column is
// each row's position, and a choice (double-click, or Enter when so configured) that
// hands the selected row's code to the opener.
struct SearchListConfig
{
    DialogFrameConfig frame;
    std::optional<PlacedText> label; // the caption before the search box
    bool hasSearch = true;
    QRect searchPlace; // twips
    QFont searchFont;
    QRect listPlace; // twips
    QFont listFont;
    ListColumns columns; // headings and widths; the cells are the statement's columns
    int codeColumn = 1;
    // The statements of the fill (given what the opener says to fill by, empty unless it
    // does) and of the search; their columns follow the position.
    std::function<Statement(const SqlDialect &, const QString &by)> fill;
    std::function<Statement(const SqlDialect &, const QString &typed)> search;
    bool focusListAfterSearch = true;
    bool enterInListChooses = true;
    bool refillOnActivation = false;
    // Without a selected row the opener is still told (with no code), or the dialog
    // only closes.
    bool chooseWithoutRow = true;
    MainStep mainAtChoosing = MainStep::None;
};

class SearchListDialog : public PseudoModalDialog
{
    Q_OBJECT
public:
    // Told the chosen row's code; no code when no row was selected.
    void setChosen(std::function<void(const std::optional<QString> &code)> chosen)
    {
        m_chosen = std::move(chosen);
    }

    // What each fill goes by, read afresh at every fill (a code of the opener's).
    void setFillBy(std::function<QString()> by) { m_fillBy = std::move(by); }

    // Sets the list's column headings and widths.
    void Header();
    // Fills the list by the opener's fill statement.
    void IsiLV1();
    // Searches: refills the list with the rows matching the typed text.
    void LakukanPencarian();

    QLineEdit *searchBox() const { return m_cari; }
    QTableView *list() const { return m_list; }
    ListRowsModel *rows() const { return m_model; }
    // The selected row; -1 when none is.
    int selectedRow() const;

protected:
    explicit SearchListDialog(SearchListConfig config);

    void load() override;
    void activated() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillWith(const std::function<Statement(const SqlDialect &)> &statement);
    void choose();

    SearchListConfig m_config;
    QLineEdit *m_cari = nullptr;
    QTableView *m_list;
    ListRowsModel *m_model;
    std::function<void(const std::optional<QString> &)> m_chosen;
    std::function<QString()> m_fillBy;
};

struct ConfirmButtonConfig
{
    QString name;
    QString caption;
    QRect place; // twips
    QFont font;
    std::optional<WinColor> foreColor;
    MainStep main = MainStep::None;
};

// A confirmation: a code and a second text (name) with their captions, and two buttons
// whose steps around the opener's callbacks are configured.
struct ConfirmConfig
{
    DialogFrameConfig frame;
    QList<PlacedText> captions;
    PlacedText code;   // TxtKode
    PlacedText detail; // the name
    ConfirmButtonConfig accept;
    ConfirmButtonConfig cancel;
    bool disableMainAtActivation = true;
    // The background in place of the theme's confirmation colour.
    std::optional<QColor> background;
};

class ConfirmDialog : public PseudoModalDialog
{
    Q_OBJECT
public:
    void setAccepted(std::function<void()> accepted) { m_accepted = std::move(accepted); }
    void setCancelled(std::function<void()> cancelled) { m_cancelled = std::move(cancelled); }

    // Shows the code in its label.
    void setKode(const QString &text);
    // Shows the name (the second text) in its label.
    void setNama(const QString &text);
    // The code shown.
    QString kode() const;
    // The name shown.
    QString nama() const;

protected:
    explicit ConfirmDialog(ConfirmConfig config);

    void activated() override;
    void putBack() override;

private:
    void press(const ConfirmButtonConfig &button, const std::function<void()> &callback);
    void setLabel(QLabel *label, const PlacedText &config, const QString &text);

    ConfirmConfig m_config;
    QLabel *m_kode;
    QLabel *m_nama;
    std::function<void()> m_accepted;
    std::function<void()> m_cancelled;
};
