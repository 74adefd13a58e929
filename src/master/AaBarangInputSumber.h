#pragma once

#include "frames/LookupListDialog.h"

// The list of item sources, owned by the item dialog.
class AaBarangInputSumber : public LookupListDialog
{
    Q_OBJECT
public:
    explicit AaBarangInputSumber(QWidget *owner = nullptr, std::function<void()> closed = {});
};
