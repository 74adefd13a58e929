#pragma once

#include <QObject>

class BubbleButton;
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

    QTableView *list() const { return m_list; }

private:
    QWidget *m_frame;
    QTableView *m_list = nullptr;
    ListRowsModel *m_model = nullptr;
};
