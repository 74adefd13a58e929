#pragma once

#include <QWidget>

class QLineEdit;

// Asks for the database server and its login, and tests them.
class FrmLokasiServer : public QWidget
{
    Q_OBJECT
public:
    explicit FrmLokasiServer(QWidget *parent = nullptr);

    void load();
    // Shows the stored server, port and user; never the password.
    void TampilkanServer();
    // Saves the server settings, warning when they could not be written.
    void SimpanServer();
    void Ok();
    void Cancel();
    // Closes the dialog without ending the program.
    void closeByProgram();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QLineEdit *m_server;
    QLineEdit *m_port;
    QLineEdit *m_user;
    QLineEdit *m_password;
    QWidget *m_note;
    bool m_passwordTouched = false;
    bool m_closingByProgram = false;
};
