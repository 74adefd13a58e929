#pragma once

#include "frames/WorkingWindow.h"

#include <QLabel>
#include <QList>
#include <QPixmap>

class BubbleButton;
class QFrame;

// A hyperlink-style label of the back office: blue at rest, red while the pointer was
// last over it, a hand pointer, and a click.
class BackOfficeLink : public QLabel
{
    Q_OBJECT
public:
    BackOfficeLink(const QString &name, const QString &caption, QWidget *parent);

    void setHot(bool hot);
    bool isHot() const { return m_hot; }

signals:
    void hovered();
    void clicked();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_hot = false;
    bool m_pressed = false;
};

// The header band of the back office's frames: white over its left half, then fading
// evenly to light blue at its right edge, alike on every row.
QPixmap backOfficeHeaderBand();

// Whether path holds a picture that can be shown, by its content.
bool isReadablePicture(const QString &path);

// Copies picture over wallpaper.jpg in folder, unchanged, by a rename once complete; a
// file that is no readable picture is refused. Returns the error text, empty on success.
QString installWallpaper(const QString &picture, const QString &folder);

// The back office: links to the imports and the exports, the barcode window, the
// database copy and the wallpaper change.
class FrmBackOffice : public WorkingWindow
{
    Q_OBJECT
public:
    explicit FrmBackOffice(QWidget *parent = nullptr);

    // Every link back to blue.
    void BiruSemuaTombol();
    // Changes the wallpaper to a chosen picture and shows it on the home screen.
    void FungsiRubahWallpaper();
    void BackUpDatabase();
    // The export of a link, A11 to A20.
    void exportLink(const QString &link);
    // The edition frames as the edition word asks; also run at each activation.
    void Activate() override;

    BackOfficeLink *link(const QString &name) const;
    const QList<BackOfficeLink *> &links() const { return m_links; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // Focuses the window registered under key, when one is.
    void openRegistered(const QString &key);
    BackOfficeLink *addLink(const char *name, const QString &caption, QWidget *parent,
                            int left, int top);

    QList<BackOfficeLink *> m_links;
    QList<QFrame *> m_editionFrames;
    BubbleButton *m_keluar = nullptr;
};

// Registers the ribbon key "backoffice".
void registerBackOfficeWindow();
