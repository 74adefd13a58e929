#include "admin/FrmPengaturanDBHapus.h"

// Placeholder until the dialog is written.
FrmPengaturanDBHapus::FrmPengaturanDBHapus(QWidget *parent) : QWidget(parent) {}
