#pragma once

#include "frames/ListWindow.h"

#include <QTimer>

class QComboBox;

// The item list: the rentable items, filtered by contents and status.
class AaBarang : public ListWindow
{
    Q_OBJECT
public:
    explicit AaBarang(QWidget *parent = nullptr);
    ~AaBarang() override;

    // Fills the status filter with "SEMUA" and every stored status.
    void TampilkanStatus();
    // Fills the contents filter with "SEMUA" and every stored contents.
    void TampilkanIsi();
    // Started by no control: the selected row's code on the label sheet, shown; and the
    // rows shown printed as a book list, after a question.
    void TampilkanBarcode();
    void CetakDaftarBuku();

protected:
    void Activate() override;
    QString listStatement(QVariantList &parameters) const override;
    void openEntry(bool forAdd, const RecordSet *record) override;
    QString deleteRefusal(const QString &code) const override;

private:
    void fillFilter(QComboBox *combo, const QString &column);
    void refillOnChoice(QComboBox *combo);

    QComboBox *m_isi;
    QComboBox *m_status;
    BubbleButton *m_eksport;
    QTimer m_firstFill;
    bool m_typedTextDone = false; // the combo matches a typed text; no choice
};
