#pragma once

#include <QWidget>

class BubbleButton;
class QLineEdit;

// Keeps the Browse dialog's file name between two Browse clicks; never shown.
class FrmLokasiDatabase2 : public QWidget
{
    Q_OBJECT
public:
    explicit FrmLokasiDatabase2(QWidget *parent = nullptr);
    QString CD1FileName;
};

// Asks where the database file is and tests it before the program works with it.
class FrmLokasiDatabase : public QWidget
{
    Q_OBJECT
public:
    explicit FrmLokasiDatabase(QWidget *parent = nullptr);

    void load();
    // False when the location failed; the program is then restarted.
    bool TesKon();
    // Browses for the database file and puts the chosen path in the box.
    void Cari();
    void Ok();
    // Exit: closes the dialog and ends the program.
    void Keluar();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QLineEdit *m_location;
};
