#pragma once

#include "frames/WorkingWindow.h"

#include <QString>

#include <optional>

class BubbleButton;
class FrmKatalogLihat;
class ListRowsModel;
class QLabel;
class QLineEdit;
class QTableView;

// The catalogue's search, list and detail popup on the controls of the window that runs
// it; the catalogue window and the full-screen catalogue are this design configured
// twice. Each has its own list and search text.
class CatalogueView : public WorkingWindow
{
    Q_OBJECT
public:
    enum class Kind { InMainWindow, FullScreen };

    explicit CatalogueView(Kind kind, QWidget *parent = nullptr);

    // Fills the list with every catalogue entry.
    void IsiLV1();
    // Searches: refills the list with the entries matching the typed text.
    void LakukanPencarian();
    // Shows the selected entry's details in a popup, this window blocked meanwhile.
    void LihatDetail();
    // Turns the link blue again.
    void BiruSemuaTombol();

    // The "Kode " cell of the selected row; none when the list is empty.
    std::optional<QString> selectedCode() const;

    QLineEdit *searchBox() const { return m_cari; }
    QTableView *list() const { return m_list; }
    ListRowsModel *rows() const { return m_model; }
    QLabel *link() const { return m_link; }
    // The popup open for this window, if any.
    FrmKatalogLihat *openPopup() const;

    // Whether the window takes input: false while its detail popup is open.
    bool isEnabledForInput() const { return m_enabled; }

protected:
    Kind kind() const { return m_kind; }
    // A button of the design, named, captioned and placed in twips.
    BubbleButton *addButton(const char *name, const QString &caption, const QRect &place);
    // The link's click and Keluar's, each window its own way.
    virtual void linkClicked() = 0;
    // Exit, each window its own way.
    virtual void Keluar() = 0;
    // Places what the two designs share by the window's outer size in twips; the
    // controls of one design alone are placed by it.
    virtual void applyLayout(int w, int h);

    void Activate() override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Lets every pointer movement of the window and its controls pass here first; called
    // once the window has made all its own controls.
    void watchControls();

private:
    void fill(const QString &sql, const QVariantList &parameters);
    void searchClicked();
    // The owner the popup blocks: the main window, or the full-screen window itself.
    void setBlocked(bool blocked);

    Kind m_kind;
    bool m_enabled = true;
    QLabel *m_link = nullptr;
    QLineEdit *m_cari = nullptr;
    QTableView *m_list = nullptr;
    ListRowsModel *m_model = nullptr;
    QLabel *m_ket1 = nullptr;
    QLabel *m_ket2 = nullptr;
    BubbleButton *m_keluar = nullptr;
};
