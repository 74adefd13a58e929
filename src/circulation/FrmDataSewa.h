#pragma once

#include "frames/WorkingWindow.h"

class BubbleButton;
class ListRowsModel;
class QLabel;
class QLineEdit;
class QTableView;

// The items out at this moment, one row per open rental, with a search over them. It
// reads only; every activation reads the open rentals afresh.
class FrmDataSewa : public WorkingWindow
{
    Q_OBJECT
public:
    explicit FrmDataSewa(QWidget *parent = nullptr);

    // Sets the list's headings and column widths.
    void Header();
    // Fills the list with every item out now.
    void IsiLV1();
    // Searches: refills the list with the open rentals matching the typed text.
    void LakukanPencarian();
    // Sizes the list and places the exit button and the search box by the window's size.
    void ukuranDanTataLetak();

    ListRowsModel *rows() const { return m_model; }

protected:
    void Activate() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void load();
    void fill(bool search);

    QLabel *m_label7 = nullptr;
    ListRowsModel *m_model = nullptr;
    QTableView *m_lv1 = nullptr;
    QLineEdit *m_cari = nullptr;
    // Set while the main window's working area hands the focus on to this window.
    bool m_handingOver = false;
    BubbleButton *m_keluar = nullptr;
};
