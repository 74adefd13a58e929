#pragma once

#include "frames/WorkingWindow.h"
#include "base/WorkbookWriter.h"
#include "import/ImportColumnSet.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class BubbleButton;
class ListRowsModel;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class SpreadsheetReader;

// Where the resize rule puts the moving controls, in twips, for a window of w by h; a
// size that would come out below zero is none, and the list keeps the one it had.
struct ImportLayout
{
    std::optional<int> listWidth;
    std::optional<int> listHeight;
    int keluarLeft = 0;
    int keluarTop = 0;
    int markerTop = 0;
    int prosesTop = 0;
};
ImportLayout importLayout(int w, int h);

// The template of a set: a new workbook whose first row holds the captions, the heading
// font over A1:Z1 of "Sheet1".
WorkbookSheet importTemplateSheet(const ImportColumnSet &set);

// The one design of the seven import windows: a template, a spreadsheet file and one of
// its sheets previewed under the set's columns, and the run that stores the preview.
// Each window reads only the file that its own last browse opened.
class ImportWindow : public WorkingWindow
{
    Q_OBJECT
public:
    // The set of the window's name and the base name of its template files.
    ImportWindow(const QString &windowName, const QString &templateName,
                 QWidget *parent = nullptr);
    ~ImportWindow() override;

    const ImportColumnSet &columnSet() const { return m_set; }
    QTableView *list() const { return m_list; }
    ListRowsModel *rows() const { return m_model; }
    QComboBox *sheets() const { return m_sheets; }

    // Where the template goes to be opened; tests put their own programs here.
    void setSpreadsheetPrograms(const QList<SpreadsheetProgram> &programs);

    // Sets the list's headings from the column set, the running number hidden.
    void Header();
    void TEMPLATE();
    void ShowExcelFields();
    void IMPORT();

    // The moving controls by the window's size in twips.
    void applyLayout(int w, int h);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    BubbleButton *addButton(QWidget *host, const char *name, const QString &caption,
                            const QRect &place);
    void load();
    void browse();
    void openStep();
    void ListSpreadsheetSheets();

    ImportColumnSet m_set;
    QString m_templateName;
    QList<SpreadsheetProgram> m_programs;
    // The file of this window's last open step, readable or not; none before the first.
    QString m_excelFilePath;
    // The file whose sheet the preview holds; none while it holds no rows of a file.
    QString m_previewFile;
    std::unique_ptr<SpreadsheetReader> m_reader;
    // The sheet's row number of each preview row, which the run's messages name.
    QList<int> m_sheetRows;

    QLabel *m_title = nullptr;
    QFrame *m_frame = nullptr;
    QLineEdit *m_path = nullptr;
    QComboBox *m_sheets = nullptr;
    QPushButton *m_next = nullptr;
    QTableView *m_list = nullptr;
    ListRowsModel *m_model = nullptr;
    QLabel *m_marker5 = nullptr;
    BubbleButton *m_proses = nullptr;
    BubbleButton *m_keluar = nullptr;
};
