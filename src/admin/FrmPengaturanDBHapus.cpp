/*
 * Builds a small window with a clickable text for each clearable table and a close button, and
 * runs the clearing behind each text. A click goes from the link to clearAction, which asks, hands
 * the table's entry and the current main connection to clearTable and shows the outcome. The
 * tables, their wording and the delete itself come from MaintenanceStore, so an entry added there
 * gets its link with no change here. Closing turns the main window's input back on, and the window
 * then deletes itself.
 */
#include "admin/FrmPengaturanDBHapus.h"

#include "admin/MaintenanceStore.h"
#include "frames/Shell.h"
#include "base/Seams.h"
#include "data/Connection.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"
#include "ui/WindowFrame.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <functional>

namespace {

const QString kPartialText = QStringLiteral(
    "Proses hapus berhasil dikerjakan sebagian (belum selesai seluruhnya), silakan diulangi  ");

// Runs inside the constructor's initializer list, before the widget exists, so it is a free
// function. The result may still be null, and the dialog is then a window without an owner.
QWidget *ownerOrMainWindow(QWidget *parent)
{
    if (parent)
        return parent;
    Shell *main = shell();
    return main ? main->shellWindow() : nullptr;
}

// A text that acts on a click, in one colour whether or not the mouse is over it.
class LinkLabel : public QLabel
{
public:
    LinkLabel(const QString &text, QWidget *parent, std::function<void()> clicked)
        : QLabel(text, parent)
        , m_clicked(std::move(clicked))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QLabel::mouseReleaseEvent(event);
        // A press dragged off the text and released elsewhere does nothing, as on an ordinary
        // button.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_clicked();
    }

private:
    std::function<void()> m_clicked;
};

// White over the left half, shading to light blue at the right edge.
QPixmap headerStrip(QSize size)
{
    // A new pixmap starts with undefined pixels; the fill below covers the whole rectangle, so
    // none of them show.
    QPixmap strip(size);
    QPainter painter(&strip);
    QLinearGradient shade(0, 0, size.width(), 0);
    shade.setColorAt(0.0, Qt::white);
    shade.setColorAt(0.5, Qt::white);
    shade.setColorAt(1.0, QColor(209, 219, 248));
    painter.fillRect(strip.rect(), shade);
    return strip;
}

} // namespace

FrmPengaturanDBHapus::FrmPengaturanDBHapus(QWidget *parent)
    : QWidget(ownerOrMainWindow(parent), fixedDialogFlags(TitleBoxes::Close))
{
    setObjectName(QStringLiteral("FrmPengaturanDBHapus"));
    setShownTitle(this, QString());
    // Closing destroys the object, so it must be created with new, and a pointer kept to it
    // dangles after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    // Owned by the main window and taking its input while open, without blocking anyone.
    setWindowModality(Qt::WindowModal);
    new FixedOuterSize(this, twips(0, 0, 6855, 3690).size(), FixedOuterSize::Centred);
    fillBackground(this, QColor(224, 224, 224));

    auto *heading = new QLabel(QStringLiteral("Pengaturan Database"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    heading->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 18));
    heading->setStyleSheet(QStringLiteral("background: transparent;"));
    heading->setGeometry(twips(120, 0, 4215, 495));

    auto *frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(twips(3840, 0, 2760, 2655));
    fillBackground(frame, QColor(192, 192, 192));

    auto *strip = new QLabel(frame);
    strip->setObjectName(QStringLiteral("Image1"));
    strip->setGeometry(twips(0, 0, 2760, 435));
    strip->setScaledContents(true);
    // The pixmap is drawn at the label's present size, so the geometry has to be set before this
    // line.
    strip->setPixmap(headerStrip(strip->size()));

    // Created after the strip, so it is stacked above it; its transparent background lets the
    // gradient show through.
    auto *title = new QLabel(QStringLiteral("Clear Database"), frame);
    title->setObjectName(QStringLiteral("Label5"));
    title->setFont(sizedFont(QStringLiteral("Verdana"), 12, true));
    title->setStyleSheet(QStringLiteral("color: rgb(0,0,192); background: transparent;"));
    title->setGeometry(twips(120, 120, 2295, 375));

    // In twips: five links stand at 600, 960, 1320, 1680 and 2040, inside the frame's height of
    // 2655.
    int top = 600;
    for (const ClearableTable &table : clearableTables()) {
        // The click keeps a reference to the entry, not a copy. It stays valid because
        // clearableTables returns a constant array that lives as long as the program.
        auto *link = new LinkLabel(QString::fromUtf8(table.caption), frame,
                                   [this, &table] { clearAction(table); });
        link->setObjectName(QLatin1String(table.link));
        link->setStyleSheet(QStringLiteral("color: rgb(0,0,255); background: transparent;"));
        link->move(twips(120), twips(top));
        link->adjustSize();
        top += 360;
    }

    auto *close = new BubbleButton(this);
    close->setObjectName(QStringLiteral("CmdClose"));
    close->setCaption(QStringLiteral("Close"));
    close->setFont(sizedFont(QStringLiteral("Tahoma"), 9));
    close->setGeometry(twips(2640, 3000, 1335, 495));
    connect(close, &BubbleButton::Click, this, &QWidget::close);
}

void FrmPengaturanDBHapus::clearAction(const ClearableTable &table)
{
    for (;;) {
        if (askQuestion(QString::fromUtf8(table.question), QStringLiteral("Peringatan"),
                        MsgButtons::YesNo, MsgAnswer::No, MsgIcon::Warning, this)
            != MsgAnswer::Yes)
            return;
        // The connection as it is now: this dialog never opens one.
        if (clearTable(mainConnection(), table).cleared) {
            showMessage(QString::fromUtf8(table.success), QStringLiteral("Berhasil"),
                        MsgIcon::Information, this);
            return;
        }
        // One text serves whatever made clearTable fail; its error string is not shown. The loop
        // then returns to the question, so nothing is retried without a new Yes.
        showMessage(kPartialText, QStringLiteral("Ulangi"), MsgIcon::None, this);
    }
}

void FrmPengaturanDBHapus::closeEvent(QCloseEvent *event)
{
    if (Shell *main = shell())
        main->setEnabledForInput(true);
    event->accept();
}

#include "moc_FrmPengaturanDBHapus.cpp"
