#pragma once

#include <QWidget>

struct ClearableTable;

// The dialog that clears whole tables, opened by "Manage Database" of the settings window
// after its two questions; shown without blocking, owned by the main window.
class FrmPengaturanDBHapus : public QWidget
{
    Q_OBJECT
public:
    // Without a parent, the main window (when there is one) is its owner.
    explicit FrmPengaturanDBHapus(QWidget *parent = nullptr);

    // Asks, clears the table and reports, asking again after every failure until the
    // table is empty or the answer is not Yes.
    void clearAction(const ClearableTable &table);

protected:
    void closeEvent(QCloseEvent *event) override;
};
