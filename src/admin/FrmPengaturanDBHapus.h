#pragma once

#include <QWidget>

// The dialog that clears whole tables, opened by "Manage Database" of the settings window
// after its two questions; shown without blocking, owned by the main window.
class FrmPengaturanDBHapus : public QWidget
{
    Q_OBJECT
public:
    explicit FrmPengaturanDBHapus(QWidget *parent = nullptr);
};
