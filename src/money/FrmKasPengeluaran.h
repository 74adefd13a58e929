#pragma once

#include "money/QuickCashWindow.h"

// The quick cash expense window.
class FrmKasPengeluaran : public QuickCashWindow
{
    Q_OBJECT
public:
    FrmKasPengeluaran();

    // Saves the expense row.
    void SimpanPengeluaran() { save(); }
};
