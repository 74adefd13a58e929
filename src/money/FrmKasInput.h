#pragma once

#include "master/EntryDialog.h"
#include "money/CashRows.h"

class ListWindow;

// The cash entry dialog: one income or expense, added or written over the row the cash
// list had selected, then its voucher.
class FrmKasInput : public EntryDialog
{
    Q_OBJECT
public:
    explicit FrmKasInput(QWidget *parent = nullptr);

    // Add mode: CmdSimpan shown, the date today, shown over the list's main window.
    void openForAdd(ListWindow *list);
    // Edit mode: the fields filled from the stored row in the Parts' order, CmdSimpanEdit
    // shown; the save writes over the one row that still holds these values.
    void openForEdit(ListWindow *list, const StoredCashRow &row);

    void IsiKATEGORI1();
    void IsiKATEGORI2();
    void DisableISIAN();
    void CetakStrukKECIL();

protected:
    void saveNew() override;
    void saveChange() override;

private:
    StoredCashRow m_stored;
};
