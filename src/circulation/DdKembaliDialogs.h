#pragma once

#include "frames/ConfirmDialog.h"
#include "frames/SearchListDialog.h"

// The return window's four dialogs: the rental's, configured with the return's
// differences. The window says what choosing and the buttons do.

// "Pencarian data anggota", its last column headed "PELANGGAN" over the addresses.
class DdKembaliPelanggan : public SearchListDialog
{
    Q_OBJECT
public:
    DdKembaliPelanggan();
};

// The found customer, to accept ("Setuju") or drop ("Batal"); no step of its own at
// activation.
class DdKembaliKonfirmasiPelanggan : public ConfirmDialog
{
    Q_OBJECT
public:
    DdKembaliKonfirmasiPelanggan();
};

// The chosen customer's items still out, without a search, refilled at every
// activation; only a double-click chooses.
class DdKembaliDVD : public SearchListDialog
{
    Q_OBJECT
public:
    DdKembaliDVD();
};

// One item to take back ("Setuju Kembalikan") or not ("Batal").
class DdKembaliInput : public ConfirmDialog
{
    Q_OBJECT
public:
    DdKembaliInput();
};
