#pragma once

#include "money/QuickCashWindow.h"

// The quick cash income window.
class FrmKasPemasukan : public QuickCashWindow
{
    Q_OBJECT
public:
    FrmKasPemasukan();

    // Saves the income row.
    void SimpanPemasukan() { save(); }
};
