/*
 * Lays out a confirmation from its configuration and runs the pressed button's work. The
 * constructor places the captions, the two value labels and two buttons that both lead to press(),
 * which takes the button's first step on the main window, the opener's callback, the later step
 * and then the close. The configuration stays as a member because setKode, setNama and putBack
 * read their places and first texts from it.
 */
#include "frames/ConfirmDialog.h"

#include "ui/AaaaTheme.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QPointer>

PlacedText confirmationText(const char *name, const char *shown, int left, int top, bool value)
{
    return {QLatin1String(name), QString::fromUtf8(shown), QRect(left, top, 0, 0),
            sizedFont(QStringLiteral("MS Sans Serif"), 9.75, value),
            value ? QColor(0, 0, 128) : QColor(0, 0, 255)};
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
        // The callback is captured as a pointer to the member, not as its value, so a function
        // given to setAccepted or setCancelled after construction is the one that runs.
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
    // A configured width of 0, as confirmationText gives, means the label follows its text; a
    // positive width stays as placed.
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
    // A press that arrives while the dialog is closing must not run the callback again.
    if (isClosing())
        return;
    // The callback may destroy the dialog; the pointer is then null and close() is skipped.
    QPointer<ConfirmDialog> self(this);
    mainStep(button.main, MainStep::EnableBefore);
    // The copy keeps the function alive while it runs, even if it replaces the stored callback. An
    // unset one is skipped.
    if (const std::function<void()> run = callback)
        run();
    mainStep(button.main, MainStep::EnableAfter);
    if (self)
        close();
}

#include "moc_ConfirmDialog.cpp"
