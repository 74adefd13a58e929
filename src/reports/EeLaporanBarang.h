#pragma once

#include "frames/ReportWindow.h"

class BubbleButton;
class QComboBox;

// The item report: the items of a category and a supplier (or of all), with their prices
// and stock, printed as the item list or as the price catalogue.
class EeLaporanBarang : public ReportWindow
{
    Q_OBJECT
public:
    explicit EeLaporanBarang(QWidget *parent = nullptr);

    // Fills the category filter from the stored categories.
    void TampilkanKATEGORI();
    // Fills the supplier filter from the stored suppliers.
    void TampilkanSuplier();
    // Prints the item list shown under the window's title.
    void CetakLAPORAN() override;
    // Prints the items shown as a price catalogue.
    void CetakKATALOGHARGA();

protected:
    Statement listStatement(const SqlDialect &dialect) const override;
    void afterFill() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The combo's entries: "SEMUA", then one column of every row of the statement.
    void fillCombo(QComboBox *combo, const Statement &statement, const char *column);

    QComboBox *m_category = nullptr;
    QComboBox *m_supplier = nullptr;
    BubbleButton *m_catalogue = nullptr;
};
