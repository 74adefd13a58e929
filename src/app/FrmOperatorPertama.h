#pragma once

#include <QWidget>

class BubbleButton;
class QLineEdit;

// Asks for the first operator of a new database, who receives every right.
class FrmOperatorPertama : public QWidget
{
    Q_OBJECT
public:
    explicit FrmOperatorPertama(QWidget *parent = nullptr);

    // Saves the first operator with every right, then opens the main window.
    void Simpan();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QLineEdit *m_name;
    QLineEdit *m_password;
    QLineEdit *m_repeat;
};
