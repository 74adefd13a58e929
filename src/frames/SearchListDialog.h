#pragma once

#include "data/Statements.h"
#include "frames/ListColumns.h"
#include "frames/PseudoModalDialog.h"

#include <QFont>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class ListRowsModel;
class QLineEdit;
class QTableView;
class SqlDialect;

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
