#pragma once

#include "frames/EntryDialog.h"

struct ItemFields;
class QComboBox;
class QLineEdit;

// The entry dialog of one item: a new item, or a change of the list's selected one.
class AaBarangInput : public EntryDialog
{
    Q_OBJECT
public:
    explicit AaBarangInput(QWidget *parent = nullptr);

    // Saves a new item, refusing a code already taken.
    void SimpanDataDVDFress();
    // Saves the change of the selected item; an item out keeps its code.
    void SimpanHasilEdit();
    // Reads the source table; the dialog has no source field to fill.
    virtual void IsiSUMBER();

    // The lookup lists, each shown owned by this dialog, which it "disables" meanwhile.
    // Shows the category list.
    void showKategori();
    // Shows the source list.
    void showSumber();
    // Shows the publisher list.
    void showPenerbit();
    // Kept as state: disabling the widget would disable the lookup list it owns.
    bool isEnabledForInput() const { return m_enabled; }
    void setEnabledForInput(bool enabled) { m_enabled = enabled; }

    QLineEdit *TxtKode() const { return m_kode; }
    QLineEdit *TxtNama() const { return m_nama; }
    QComboBox *TxtIsi() const { return m_isi; }
    QLineEdit *TxtHargaPokok() const { return m_hargaPokok; }
    QLineEdit *TxtHargaJual() const { return m_hargaJual; }
    QComboBox *TxtStatus() const { return m_status; }

protected:
    void saveNew() override { SimpanDataDVDFress(); }
    void saveChange() override { SimpanHasilEdit(); }
    void changeEvent(QEvent *event) override;

private:
    bool checksPass();
    ItemFields rowValues() const;
    void saved();
    template<typename T>
    void showLookup(bool readsSources = false);

    QLineEdit *m_kode;
    QLineEdit *m_nama;
    QComboBox *m_isi;
    QLineEdit *m_hargaPokok;
    QLineEdit *m_hargaJual;
    QComboBox *m_status;
    bool m_enabled = true;
};

// The text stored for a typed price.
QString storedPrice(const QString &typed);
