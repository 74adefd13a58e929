#pragma once

#include "frames/Edition.h"
#include "attendance/AttendanceStore.h"

#include <QObject>
#include <QSize>

#include <optional>

class BubbleButton;
class ListRowsModel;
class QLabel;
class QLineEdit;
class QTableView;

// The check-in on the controls of the window that runs it: the code box, the member
// lookup, the attendance row, today's list, the code caption by edition, the link and its
// colours, Keluar and its keys. The check-in window and the kiosk each bind one.
class CheckInPanel : public QObject
{
    Q_OBJECT
public:
    // Builds the controls on the host, which owns them.
    explicit CheckInPanel(QWidget *host);

    // Captions the code box by the edition (member, pupil, student...).
    void JenisSoftware();
    // Fills the list with today's check-ins, the latest marked.
    void IsiLV1();
    // Shows the member of the typed code and checks the member in.
    void TampilkanDataSiswa();
    // Stores the found member's check-in at this moment and refills the list.
    void SimpanAbsensi();
    // Turns the link blue again.
    void BiruSemuaTombol();
    // Sets the list's column headings by the edition.
    void Header();

    // Lets every key and pointer movement of the host and its controls pass the panel
    // first; called once the host has made all its own controls.
    void watchHost();
    // Places the controls by the host's outer size in pixels.
    void applyLayout(const QSize &outerPixels);
    void focusCode();

    QLineEdit *codeBox() const { return m_kode; }
    QLabel *link() const { return m_link; }
    ListRowsModel *rows() const { return m_model; }
    QTableView *list() const { return m_list; }

signals:
    // The CmdKeluar Click, also Ctrl+K and Alt+K.
    void exitClicked();
    // A click on the link TxtFullScreen.
    void linkClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_host;
    QLabel *m_title = nullptr;
    QLabel *m_link = nullptr;
    QLabel *m_nama = nullptr;
    QLabel *m_lblKode = nullptr;
    QLineEdit *m_kode = nullptr;
    QTableView *m_list = nullptr;
    ListRowsModel *m_model = nullptr;
    QLabel *m_ket1 = nullptr;
    QLabel *m_ket2 = nullptr;
    BubbleButton *m_keluar = nullptr;
    // The member the last lookup found, written by the save that follows it.
    std::optional<CheckInMember> m_found;
};

// The caption of the code label and the fourth list column by the edition word, letter
// case aside.
QString codeCaptionOf(const QString &editionWord);
MemberEdition fourthColumnOf(const QString &editionWord);
