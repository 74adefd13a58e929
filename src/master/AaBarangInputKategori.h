#pragma once

#include "frames/LookupListDialog.h"

// The list of item categories, owned by the item dialog.
class AaBarangInputKategori : public LookupListDialog
{
    Q_OBJECT
public:
    explicit AaBarangInputKategori(QWidget *owner = nullptr, std::function<void()> closed = {});
};
