#pragma once

#include "frames/EntryDialog.h"

struct CustomerFields;
class QLineEdit;
class QPlainTextEdit;

// The entry dialog of one customer: a new customer, or a change of the list's
// selected one.
class BbPelangganInput : public EntryDialog
{
    Q_OBJECT
public:
    explicit BbPelangganInput(QWidget *parent = nullptr);

    // Saves a new customer, refusing a code already taken.
    void MenyimpanDataPELANGGANBaruFresh();
    // Saves the change of the selected customer.
    void MenyimpanDataPELANGGANHasilEditan();
    // Read their tables for choices that this dialog does not have.
    // Reads the class table.
    void IsiKelas();
    // Reads the faculty table.
    void IsiFakultas();
    // Reads the department table.
    void IsiJurusan();
    // Reads the study programme table.
    void IsiProdi();

    QLineEdit *TxtKode() const { return m_kode; }
    QLineEdit *TxtNama() const { return m_nama; }
    QLineEdit *TxtAlamat() const { return m_alamat; }
    QLineEdit *TxtTelpon() const { return m_telpon; }
    QPlainTextEdit *TxtKeterangan() const { return m_keterangan; }
    QLineEdit *TxtMarkup() const { return m_markup; }

protected:
    void saveNew() override { MenyimpanDataPELANGGANBaruFresh(); }
    void saveChange() override { MenyimpanDataPELANGGANHasilEditan(); }

private:
    bool checksPass();
    CustomerFields rowValues() const;
    void saved();

    QLineEdit *m_kode;
    QLineEdit *m_nama;
    QLineEdit *m_alamat;
    QLineEdit *m_telpon;
    QPlainTextEdit *m_keterangan;
    QLineEdit *m_markup;
};

// The text stored for a typed markup: its number written plainly.
QString storedMarkup(const QString &typed);
