#pragma once

#include "frames/PseudoModalDialog.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>

#include <optional>

class BubbleButton;
class PrintDocument;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimer;
class QWidget;

// What tells the quick income window from the quick expense window; everything else
// they share.
struct QuickCashConfig
{
    bool income = true;         // which amount column gets the amount, the other 0
    QString heading;            // large letters at the top left; empty: none
    QString dateLabel;
    QString fakturLabel;
    QString prefix;             // of the entry number
    QString amountName;         // the amount box's objectName
    QString amountLabel;
    QString noteLabel;
    bool multiLineNote = false;
    bool amountDisplay = false; // LblTampil shows the amount grouped
    bool dateCopy = false;      // Timer1 copies the date into TxtTgl
    QString direction;          // PemasukanPengeluaran
    QString successText;
    QString receiptTitle;
};

// The values a quick receipt prints.
struct QuickReceipt
{
    QString title;
    QString faktur;
    QDate tanggal;
    QString amount; // as typed; printed by its leading number, grouped
    QString keterangan;
    QString operatorName;
};

// A receipt line: texts at their columns (0: printed on where the position is).
using ReceiptLine = QList<QPair<int, QString>>;

// The narrow receipt's lines, given the settings' header row (index 0 is Nilai01): without
// the row, no header and no footer lines; a null value is an empty line.
QList<ReceiptLine> quickReceiptLines(const QuickReceipt &receipt,
                                     const std::optional<QVariantList> &header);
// Prints the receipt in Verdana 7 and ends the printout; false when it could not print,
// which the user has then been told.
bool printQuickReceipt(PrintDocument &document, const QuickReceipt &receipt);

// One cash-book row of a fixed direction without a category, then its narrow receipt.
// Nothing in the program opens one; closing it refreshes the cash list when that is open.
class QuickCashWindow : public PseudoModalDialog
{
    Q_OBJECT
public:
    // Disables the entry fields.
    void DisableISIAN();
    // Prints the narrow receipt of the row shown.
    void CetakNota();

    QLineEdit *amountBox() const { return m_amount; }

protected:
    explicit QuickCashWindow(const QuickCashConfig &config);

    // The save of CmdSimpan.
    void save();

    void load() override;
    void closeEvent(QCloseEvent *event) override;

private:
    QString note() const;
    bool checksPass();
    void showAmount();
    void saved();

    QuickCashConfig m_config;
    QDateEdit *m_tanggal = nullptr;
    QLineEdit *m_tgl = nullptr;
    QTimer *m_dateTimer = nullptr;
    QLineEdit *m_faktur;
    QLineEdit *m_amount;
    QLineEdit *m_noteLine = nullptr;
    QPlainTextEdit *m_noteText = nullptr;
    QLabel *m_tampil = nullptr;
    BubbleButton *m_simpan;
    BubbleButton *m_cetak;
    BubbleButton *m_keluar;
    bool m_saved = false;
};
