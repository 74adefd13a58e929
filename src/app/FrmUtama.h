#pragma once

#include <QMainWindow>

class QMdiArea;

// The main window: the frame of the running program.
class FrmUtama : public QMainWindow
{
    Q_OBJECT
public:
    explicit FrmUtama(QWidget *parent = nullptr);

    // Runs what the window does when it is loaded; called once before it is shown.
    void load();
    QMdiArea *mdiArea() const { return m_mdi; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void activated();

    QMdiArea *m_mdi;
};
