#pragma once

#include <QPointer>
#include <QWidget>

class BubbleButton;
class ListWindow;
class QLineEdit;
class QPlainTextEdit;

// The entry dialog of one customer: a new customer, or a change of the list's
// selected one.
class BbPelangganInput : public QWidget
{
    Q_OBJECT
public:
    explicit BbPelangganInput(QWidget *parent = nullptr);

    // Shows the save button of a new customer (true) or of a change (false).
    void setMode(bool newCustomer);
    // The list whose selected row a change rewrites and which a save refills.
    void setList(ListWindow *list) { m_list = list; }

    void MenyimpanDataPELANGGANBaruFresh();
    void MenyimpanDataPELANGGANHasilEditan();
    // Read their tables for choices that this dialog does not have.
    void IsiKelas();
    void IsiFakultas();
    void IsiJurusan();
    void IsiProdi();

    QLineEdit *TxtKode() const { return m_kode; }
    QLineEdit *TxtNama() const { return m_nama; }
    QLineEdit *TxtAlamat() const { return m_alamat; }
    QLineEdit *TxtTelpon() const { return m_telpon; }
    QPlainTextEdit *TxtKeterangan() const { return m_keterangan; }
    QLineEdit *TxtMarkup() const { return m_markup; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool checksPass();
    bool handleKey(QKeyEvent *event);
    QVariantList rowValues() const;
    void saved();

    QLineEdit *m_kode;
    QLineEdit *m_nama;
    QLineEdit *m_alamat;
    QLineEdit *m_telpon;
    QPlainTextEdit *m_keterangan;
    QLineEdit *m_markup;
    BubbleButton *m_simpan;
    BubbleButton *m_simpanEdit;
    BubbleButton *m_keluar;
    QPointer<ListWindow> m_list;
    bool m_closing = false;
    bool m_placed = false;
};

// The text stored for a typed markup: its number written plainly.
QString storedMarkup(const QString &typed);
