#pragma once

#include "frames/ConfirmDialog.h"

// The item delete confirmation: the item's code and title under their captions, and two
// buttons that only close it. No window opens it.
class AaBarangHapus : public ConfirmDialog
{
    Q_OBJECT
public:
    AaBarangHapus();
};
