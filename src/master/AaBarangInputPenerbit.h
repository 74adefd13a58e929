#pragma once

#include "frames/LookupListDialog.h"

// The list of item publishers, owned by the item dialog.
class AaBarangInputPenerbit : public LookupListDialog
{
    Q_OBJECT
public:
    explicit AaBarangInputPenerbit(QWidget *owner = nullptr, std::function<void()> closed = {});
};
