#pragma once

#include <QPointer>
#include <QWidget>

class BubbleButton;
class ListWindow;
class QComboBox;
class QLineEdit;

// The entry dialog of one item: a new item, or a change of the list's selected one.
class AaBarangInput : public QWidget
{
    Q_OBJECT
public:
    explicit AaBarangInput(QWidget *parent = nullptr);

    // Shows the save button of a new item (true) or of a change (false).
    void setMode(bool newItem);
    // The list whose selected row a change rewrites and which a save refills.
    void setList(ListWindow *list) { m_list = list; }

    void SimpanDataDVDFress();
    void SimpanHasilEdit();
    // Reads the source table; the dialog has no source field to fill.
    virtual void IsiSUMBER();

    // The lookup lists, each shown owned by this dialog, which it "disables" meanwhile.
    void showKategori();
    void showSumber();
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
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool checksPass();
    bool handleKey(QKeyEvent *event);
    QVariantList rowValues() const;
    void saved();
    template<typename T>
    void showLookup();

    QLineEdit *m_kode;
    QLineEdit *m_nama;
    QComboBox *m_isi;
    QLineEdit *m_hargaPokok;
    QLineEdit *m_hargaJual;
    QComboBox *m_status;
    BubbleButton *m_simpan;
    BubbleButton *m_simpanEdit;
    BubbleButton *m_keluar;
    QPointer<ListWindow> m_list;
    bool m_closing = false;
    bool m_placed = false;
    bool m_enabled = true;
};

// The text stored for a typed price.
QString storedPrice(const QString &typed);
