#pragma once

#include <QObject>
#include <QString>

class BubbleButton;
class FrmOperator;
class QTableView;
class QWidget;
class ListRowsModel;

// The settings window's operator list: LV1 and its buttons "Tambah Operator Baru", "Edit"
// and "Hapus", made inside the window's operator frame. It opens the operator editor and
// refills itself after the editor's saves and after a delete.
class OperatorList : public QObject
{
    Q_OBJECT
public:
    // Makes the list and its three buttons on frame (the window's Frame2).
    explicit OperatorList(QWidget *frame);

    // Refills the list from MASTERUSER.
    void IsiLV1();
    // Keeps the list 400 twips narrower than its frame; a negative width is skipped.
    void layOut(int frameWidthTwips);

    // Opens the editor for a new operator.
    void CmdBaruClick();
    // Opens the editor on the selected operator's stored row.
    void CmdEditClick();
    // Deletes the selected operator after a question.
    void CmdHapusClick();

    QTableView *list() const { return m_list; }

private:
    // The "Nama" cell of the chosen row; empty when the list has no rows.
    QString chosenName() const;
    FrmOperator *freshEditor();

    QWidget *m_frame;
    QTableView *m_list = nullptr;
    ListRowsModel *m_model = nullptr;
};
