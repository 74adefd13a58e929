#pragma once

#include "frames/WorkingWindow.h"
#include "data/Statements.h"
#include "data/Names.h"
#include "frames/ListColumns.h"
#include "ui/ListRows.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QPixmap>
#include <QPoint>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <QWidget>

class BubbleButton;
class QLineEdit;
class QMdiSubWindow;
class QTableView;
class RecordSet;

// What one list window shows and which rights govern its buttons.
struct ListWindowConfig
{
    QString table;
    QString titleName;
    QString titleText;
    ListColumns columns; // the first holds the running number
    QString keyField = QLatin1String(Col::Kode); // the column that finds a row's record
    QStringList searchFields; // joined as text for the search
    QString addRight;
    QString editRight;
    QString deleteRight;
    int deleteQuestionCells = 0; // sub-items listed in the first delete question
    bool refreshAtListEdge = false; // CmdRefresh ends flush with the list's right edge
    // Where the title stands and how large it is; a list may go without a title.
    bool hasTitle = true;
    int titleLeftTwips = 120;
    double titlePoints = 26.25;
    bool hasRefresh = true;
    int buttonsLeftTwips = 120;              // CmdTambah; CmdRubah and CmdHapus follow
    QPoint listTwips = QPoint(120, 720);     // the list's top left
    int listHeightMarginTwips = 2000;        // the list is the window's height less this
    bool refillAfterDelete = false;
    bool searchHintOnFocusOut = false; // "Cari..." comes back when the box is left blank
    bool searchHintAtActivation = true; // "Cari..." comes back at every activation
    // A list without add, edit and delete buttons, nor their keys, whatever the rights.
    bool entryButtons = true;
    // A refill keeps the row of the selected key selected, so that the next button acts
    // on the same record; the first row only when that key is gone.
    bool keepSelectedKey = false;
};

// The question texts of a delete, for the window and its tests.
QString firstDeleteQuestion(const QStringList &cells);
QString secondDeleteQuestion();

// The list-window pattern: a title, the list, a search box, add, edit, delete,
// close and refresh buttons, and the keys that act as those buttons.
class ListWindow : public WorkingWindow
{
    Q_OBJECT
public:
    explicit ListWindow(ListWindowConfig config, QWidget *parent = nullptr);

    // Sets the list's column headings and widths.
    void Header();
    // Fills the list LV1 with every record of the table.
    void IsiLV1();
    // Searches: refills the list with the rows that contain the typed text.
    void LakukanPencarian();
    // Shows add, edit and delete buttons by the operator's rights.
    void AturKetersediaanTombol();

    // The key (the cell of the key field) of the selected row; empty without rows.
    QString selectedCode() const;
    int selectedRow() const;
    ListRowsModel *rows() const { return m_model; }

    // Add: opens the entry dialog for a new record.
    void Tambah();
    // Edit: opens the entry dialog on the selected row's record.
    void Rubah();
    // Delete: removes the selected row's record after two questions.
    void Hapus();
    // Exit: closes the window back to the home screen.
    void Keluar();

protected:
    // Loading steps shared by every list; the subclass calls it at the end of its
    // own constructor, after its extra controls exist.
    void load();
    void Activate() override;
    // The list statement of IsiLV1; values go to parameters.
    virtual QString listStatement(QVariantList &parameters) const;
    // The statement of LakukanPencarian for the typed text; values go to parameters.
    virtual Statement searchQuery(const QString &typed) const;
    // Turns the rows of a fill or a search into the list's cells, headings first and the
    // hidden cells after them; by default as the columns show them.
    virtual CompactRows readRows(RecordSet &result, bool search);
    // Runs after a fill or a search has replaced the rows.
    virtual void afterFill(bool search);
    // The edit of a list row; by default the record of its key is read and opened.
    virtual void editRow(int row);
    // Writes the delete of a list row; false when nothing was deleted, the user told why.
    virtual bool deleteListRow(int row, const QString &code);
    // Opens the entry dialog; record is the selected row's record, or null for add.
    // An edit whose record cannot be read does not get here.
    virtual void openEntry(bool forAdd, const RecordSet *record) = 0;
    // Why the record of this code may not be deleted; empty when it may.
    virtual QString deleteRefusal(const QString &code) const;
    // Tells the refusal of a delete of code, when there is one; true when it may go on.
    bool mayDelete(const QString &code);
    virtual void afterDelete(const QStringList &cells);
    // A double-click on a row; by default the edit, when the operator may edit.
    virtual void rowDoubleClicked();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    const ListWindowConfig &config() const { return m_config; }
    // Whether the operator's rights were read at the last try; not when the connection
    // was gone, and the buttons then wait hidden for the next reading.
    bool rightsRead() const { return m_rightsRead; }
    QLabel *m_title;
    QTableView *m_list;
    ListRowsModel *m_model;
    BubbleButton *m_tambah;
    BubbleButton *m_rubah;
    BubbleButton *m_hapus;
    QLineEdit *m_cari;
    BubbleButton *m_keluar;
    BubbleButton *m_refresh = nullptr; // none where the list has no refresh button

private:
    void fill(const QString &sql, const QVariantList &parameters, bool search);
    // The first row whose key cell is key; 0 when none is.
    int rowOfKey(const QString &key) const;
    bool handleKey(QKeyEvent *event);

    ListWindowConfig m_config;
    int m_keyColumn = 1; // the list column of the key field
    bool m_rightsRead = true;
    bool m_lostJustSaid = false; // the rights read said so, in the activation still running
};
