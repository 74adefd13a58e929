#pragma once

#include <QWidget>

class BubbleButton;
class QComboBox;
class QLabel;
class QLineEdit;

// The login window: the operator chooses or types a name and gives the password.
class frmLogin : public QWidget
{
    Q_OBJECT
public:
    explicit frmLogin(QWidget *parent = nullptr);

    // The load sequence; afterwards the window is shown unless the first operator
    // is being asked for instead.
    void load();
    bool asksForFirstOperator() const { return m_firstOperator; }

    // Paints the window with the login skin's colour and picture.
    void AturSKIN();
    // Lists the operators; a database without any asks for its first one.
    void TampilkanUserName();
    // Checks the name and password, then opens the main window.
    void CekNamaDanPassword();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_frame;
    QWidget *m_picture1;
    QWidget *m_picture2;
    QComboBox *m_name;
    QLineEdit *m_password;
    BubbleButton *m_login;
    BubbleButton *m_cancel;
    QPixmap m_background;
    bool m_firstOperator = false;
};
