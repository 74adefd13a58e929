#include "money/FrmKasInput.h"

#include "master/ListWindow.h"

// Placeholder until the entry dialog lands.
FrmKasInput::FrmKasInput(QWidget *parent)
    : EntryDialog(QStringLiteral("FrmKasInput"), 9840, 4320, parent)
{
    addButtons(1920, 6960, 3600);
    finishSetup();
}

void FrmKasInput::openForAdd(ListWindow *list)
{
    openFor(list, true);
}

void FrmKasInput::openForEdit(ListWindow *list, const StoredCashRow &row)
{
    m_stored = row;
    openFor(list, false);
}

void FrmKasInput::IsiKATEGORI1() {}
void FrmKasInput::IsiKATEGORI2() {}
void FrmKasInput::DisableISIAN() {}
void FrmKasInput::CetakStrukKECIL() {}
void FrmKasInput::saveNew() {}
void FrmKasInput::saveChange() {}
