#pragma once

#include <QWidget>

// The about box: the program's title and what the program is.
class AaAbout : public QWidget
{
    Q_OBJECT
public:
    // Without a parent, the main window (when there is one) is its owner.
    explicit AaAbout(QWidget *parent = nullptr);

    // The program's name and the version of this build.
    static QString programNameAndVersion();
    // Whom the program is for, in one line.
    static QString purposeText();
    // The sentence that says what the program is.
    static QString aboutText();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_placed = false;
};

// Shows the one about box, owned by the main window, without blocking and without
// disabling the main window; an open one comes to the front.
void showAboutBox();
