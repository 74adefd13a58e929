#pragma once

#include "frames/ConfirmDialog.h"
#include "frames/SearchListDialog.h"

// The rental window's four dialogs, each a configuration of its base and a single
// instance of its own class. The window says what choosing and the buttons do.

// The configurations of the four, which the return's dialogs start from.
SearchListConfig rentalCustomerLookup();
ConfirmConfig rentalCustomerConfirmation();
SearchListConfig rentalItemLookup();
ConfirmConfig rentalItemConfirmation();

// "Pencarian data anggota": every customer, searched over code and name.
class CcSewaPelanggan : public SearchListDialog
{
    Q_OBJECT
public:
    CcSewaPelanggan();
};

// The found customer's code and name, to accept ("Setuju") or drop ("Batal").
class CcSewaKonfirmasiPelanggan : public ConfirmDialog
{
    Q_OBJECT
public:
    CcSewaKonfirmasiPelanggan();
};

// The items ready to be lent; its search finds items of any status.
class CcSewaDVD : public SearchListDialog
{
    Q_OBJECT
public:
    CcSewaDVD();
};

// The found item's code and name, to put into the basket ("Setuju Pinjam") or not.
class CcSewaInput : public ConfirmDialog
{
    Q_OBJECT
public:
    CcSewaInput();
};
