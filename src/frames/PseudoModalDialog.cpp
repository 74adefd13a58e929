#include "frames/PseudoModalDialog.h"

#include "frames/ConnectionLost.h"
#include "frames/Shell.h"
#include "frames/Windows.h"
#include "frames/ListStore.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/SqlDialect.h"
#include "ui/AaaaTheme.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/ListRows.h"
#include "ui/Twips.h"
#include "ui/WindowFrame.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTimer>

namespace {

QWidget *mainWindow()
{
    Shell *main = shell();
    return main ? main->shellWindow() : nullptr;
}

bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

PlacedText confirmationText(const char *name, const char *shown, int left, int top, bool value)
{
    return {QLatin1String(name), QString::fromUtf8(shown), QRect(left, top, 0, 0),
            sizedFont(QStringLiteral("MS Sans Serif"), 9.75, value),
            value ? QColor(0, 0, 128) : QColor(0, 0, 255)};
}

PseudoModalDialog::PseudoModalDialog(const DialogFrameConfig &frame)
    : QWidget(mainWindow(), fixedDialogFlags(TitleBoxes::Close, frame.toolWindow)),
      m_frame(frame),
      m_keeper(new QTimer(this))
{
    setShownTitle(this, m_frame.title);
    setAttribute(Qt::WA_DeleteOnClose);
    // The main window takes no input behind it; the opener's code goes on after show().
    setWindowModality(Qt::WindowModal);
    m_size = new FixedOuterSize(
        this, twips(0, 0, m_frame.outer.width(), m_frame.outer.height()).size(),
        FixedOuterSize::Centred);
    m_keeper->setObjectName(QStringLiteral("Timer1"));
    m_keeper->setInterval(m_frame.keeperInterval);
    connect(m_keeper, &QTimer::timeout, this, &PseudoModalDialog::keep);
    if (m_frame.keeper != Keeper::None)
        m_keeper->start();
}

void PseudoModalDialog::open()
{
    if (m_closing) {
        // A kept dialog opens again as a new one would: centred, its keeper running.
        m_closing = false;
        m_size->placeAgain();
        if (m_frame.keeper != Keeper::None)
            m_keeper->start();
    }
    show();
    raise();
    activateWindow();
    setMainEnabled(false);
}

void PseudoModalDialog::keepWhenClosed()
{
    m_keepWhenClosed = true;
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void PseudoModalDialog::setMainEnabled(bool enabled)
{
    if (Shell *main = shell())
        main->setEnabledForInput(enabled);
}

void PseudoModalDialog::mainStep(MainStep step, MainStep at)
{
    if (step == at)
        setMainEnabled(true);
}

void PseudoModalDialog::takeFocus()
{
    if (isActiveWindow())
        return;
    raise();
    activateWindow();
}

// The keeper restores what another dialog, closing after this one opened, undid.
void PseudoModalDialog::keep()
{
    if (m_closing)
        return;
    switch (m_frame.keeper) {
    case Keeper::None:
        break;
    case Keeper::FocusThenDisable:
        takeFocus();
        setMainEnabled(false);
        break;
    case Keeper::DisableThenFocus:
        setMainEnabled(false);
        takeFocus();
        break;
    case Keeper::FocusOnly:
        takeFocus();
        break;
    }
}

QLabel *PseudoModalDialog::placeText(const PlacedText &text)
{
    auto *label = new QLabel(text.text, this);
    label->setObjectName(text.name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(text.font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, text.color);
    label->setPalette(palette);
    label->setWordWrap(text.wrap);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (!text.visible)
        label->hide();
    label->move(twips(text.place.x()), twips(text.place.y()));
    if (text.place.width() > 0)
        label->resize(twips(text.place.width()), twips(text.place.height()));
    else
        label->adjustSize();
    return label;
}

void PseudoModalDialog::showEvent(QShowEvent *event)
{
    if (!m_loaded) {
        m_loaded = true;
        load();
        // A title bar taller than the design allowed for would cut the buttons off.
        const QRect controls = childrenRect();
        m_size->setLeastInner(QSize(controls.right() + 1 + kLeastMargin,
                                    controls.bottom() + 1 + kLeastMargin));
    }
    QWidget::showEvent(event);
}

void PseudoModalDialog::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_closing
        && Windows::activationCounts(this))
        activated();
}

void PseudoModalDialog::closeEvent(QCloseEvent *event)
{
    // A kept dialog is hidden, not closed: closing drops its native window, which the
    // next opening would make again.
    if (m_keepWhenClosed)
        event->ignore();
    else
        event->accept();
    if (m_closing)
        return;
    m_closing = true;
    m_keeper->stop();
    if (m_keepWhenClosed) {
        const bool hadFocus = windowHandle() && QGuiApplication::focusWindow() == windowHandle();
        hide();
        // As when a closed window goes: its owner takes the focus back. A hidden window
        // could otherwise stay the focus window, and showing it again would not
        // activate it.
        if (hadFocus && parentWidget())
            parentWidget()->window()->activateWindow();
        // Put back as new before the callback, which may open it again: design texts,
        // and the first control to take the focus.
        if (QWidget *focused = focusWidget())
            focused->clearFocus();
        putBack();
    }
    const QString name = QLatin1String(metaObject()->className());
    if (Windows::find(name) == this) {
        Windows::remember(name, nullptr);
        if (m_keepWhenClosed)
            Windows::keepClosed(name, this);
    } else if (m_keepWhenClosed) {
        deleteLater();
    }
    // Copied: the opener may hand a fresh callback to the next instance meanwhile.
    const std::function<void()> closed = m_closed;
    if (m_frame.closedBeforeEnabling && closed)
        closed();
    setMainEnabled(true);
    if (!m_frame.closedBeforeEnabling && closed)
        closed();
}

SearchListDialog::SearchListDialog(SearchListConfig config)
    : PseudoModalDialog(config.frame),
      m_config(std::move(config))
{
    if (m_config.label)
        placeText(*m_config.label);
    if (m_config.hasSearch) {
        m_cari = new QLineEdit(this);
        m_cari->setObjectName(QStringLiteral("TxtCari"));
        m_cari->setFont(m_config.searchFont);
        QPalette palette = m_cari->palette();
        palette.setColor(QPalette::Base, Qt::white);
        m_cari->setPalette(palette);
        m_cari->setGeometry(twips(m_config.searchPlace.x(), m_config.searchPlace.y(),
                                  m_config.searchPlace.width(), m_config.searchPlace.height()));
        connect(m_cari, &QLineEdit::returnPressed, this, [this] {
            LakukanPencarian();
            if (m_config.focusListAfterSearch)
                m_list->setFocus();
        });
    }
    m_model = new ListRowsModel(this);
    m_list = makeListView(this, m_model);
    m_list->setFont(m_config.listFont);
    m_list->horizontalHeader()->setMinimumSectionSize(0);
    m_list->setGeometry(twips(m_config.listPlace.x(), m_config.listPlace.y(),
                              m_config.listPlace.width(), m_config.listPlace.height()));
    // A double-click anywhere in the list chooses, as on an empty list too.
    m_list->viewport()->installEventFilter(this);
    m_list->installEventFilter(this);
    Header();
}

void SearchListDialog::Header()
{
    showColumns(m_config.columns, m_model, m_list);
}

void SearchListDialog::load()
{
    fillBackground(this, aaaaTheme().PictureInput());
    OpenDatabaseConnection();
    IsiLV1();
}

void SearchListDialog::IsiLV1()
{
    if (!m_config.fill)
        return;
    const QString by = m_fillBy ? m_fillBy() : QString();
    fillWith([this, by](const SqlDialect &dialect) { return m_config.fill(dialect, by); });
}

void SearchListDialog::LakukanPencarian()
{
    if (!m_config.search || !m_cari)
        return;
    const QString typed = m_cari->text();
    fillWith([this, typed](const SqlDialect &dialect) { return m_config.search(dialect, typed); });
}

void SearchListDialog::fillWith(const std::function<Statement(const SqlDialect &)> &statement)
{
    const auto connection = mainConnection();
    ListRead read = lookupRows(connection, statement(dialectOf(connection.get())));
    // A statement that cannot run here lists nothing; a list emptied by an outage or cut
    // short by a break would say that nothing more is there.
    if (read.failed() && !read.refused()) {
        sayReadFailed(read.failure, read.connectionLost, this);
        return;
    }
    m_model->setRows(read.rows ? std::move(*read.rows) : CompactRows(1));
    if (m_model->rowCount() > 0)
        m_list->setCurrentIndex(m_model->index(0, 0));
}

int SearchListDialog::selectedRow() const
{
    const QModelIndexList selected = m_list->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void SearchListDialog::activated()
{
    if (m_config.refillOnActivation)
        IsiLV1();
    if (m_cari)
        m_cari->setFocus();
    else
        m_list->setFocus();
}

bool SearchListDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        choose();
        return true;
    }
    if (watched == m_list && event->type() == QEvent::KeyPress
        && isEnter(static_cast<QKeyEvent *>(event))) {
        if (m_config.enterInListChooses)
            choose();
        return true;
    }
    return PseudoModalDialog::eventFilter(watched, event);
}

void SearchListDialog::choose()
{
    if (isClosing())
        return;
    QPointer<SearchListDialog> self(this);
    const int row = selectedRow();
    mainStep(m_config.mainAtChoosing, MainStep::EnableBefore);
    if (row >= 0 || m_config.chooseWithoutRow) {
        std::optional<QString> code;
        if (row >= 0)
            code = m_model->cell(row, m_config.codeColumn);
        // Copied, since the opener may set a new one while it runs.
        if (const auto chosen = m_chosen)
            chosen(code);
        mainStep(m_config.mainAtChoosing, MainStep::EnableAfter);
    }
    if (self)
        close();
}

ConfirmDialog::ConfirmDialog(ConfirmConfig config)
    : PseudoModalDialog(config.frame),
      m_config(std::move(config))
{
    for (const PlacedText &caption : m_config.captions)
        placeText(caption);
    m_kode = placeText(m_config.code);
    m_nama = placeText(m_config.detail);
    const auto button = [this](const ConfirmButtonConfig &c, std::function<void()> *callback) {
        auto *b = new BubbleButton(this);
        b->setObjectName(c.name);
        b->setCaption(c.caption);
        b->setFont(c.font);
        if (c.foreColor)
            b->setForeColor(*c.foreColor);
        b->setGeometry(twips(c.place.x(), c.place.y(), c.place.width(), c.place.height()));
        connect(b, &BubbleButton::Click, this, [this, c, callback] { press(c, *callback); });
    };
    button(m_config.accept, &m_accepted);
    button(m_config.cancel, &m_cancelled);
    if (m_config.background)
        fillBackground(this, *m_config.background);
    else
        fillBackground(this, aaaaTheme().PictureKonfirmasi());
    keepWhenClosed();
}

void ConfirmDialog::putBack()
{
    setKode(m_config.code.text);
    setNama(m_config.detail.text);
}

void ConfirmDialog::setLabel(QLabel *label, const PlacedText &config, const QString &text)
{
    label->setText(text);
    if (config.place.width() <= 0)
        label->adjustSize();
}

void ConfirmDialog::setKode(const QString &text)
{
    setLabel(m_kode, m_config.code, text);
}

void ConfirmDialog::setNama(const QString &text)
{
    setLabel(m_nama, m_config.detail, text);
}

QString ConfirmDialog::kode() const
{
    return m_kode->text();
}

QString ConfirmDialog::nama() const
{
    return m_nama->text();
}

void ConfirmDialog::activated()
{
    // An active dialog holds the focus already.
    if (m_config.disableMainAtActivation)
        setMainEnabled(false);
}

void ConfirmDialog::press(const ConfirmButtonConfig &button,
                          const std::function<void()> &callback)
{
    if (isClosing())
        return;
    QPointer<ConfirmDialog> self(this);
    mainStep(button.main, MainStep::EnableBefore);
    if (const std::function<void()> run = callback)
        run();
    mainStep(button.main, MainStep::EnableAfter);
    if (self)
        close();
}

#include "moc_PseudoModalDialog.cpp"
