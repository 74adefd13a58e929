#pragma once

#include "frames/ConfirmDialog.h"

// The cash book's delete confirmation: its "HAPUS" deletes the cash list's selected row
// without a further question, "BATAL" only closes. No window opens it.
class FrmKasHapus : public ConfirmDialog
{
    Q_OBJECT
public:
    FrmKasHapus();
};
