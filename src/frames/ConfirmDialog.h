#pragma once

#include "frames/PseudoModalDialog.h"
#include "ui/PixelCanvas.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class QLabel;

// A confirmation's caption in blue, or its bold value in navy, in MS Sans Serif 9.75 at a
// place in twips that fits the text.
PlacedText confirmationText(const char *name, const char *shown, int left, int top,
                            bool value = false);

struct ConfirmButtonConfig
{
    QString name;
    QString caption;
    QRect place; // twips
    QFont font;
    std::optional<WinColor> foreColor;
    MainStep main = MainStep::None;
};

// A confirmation: a code and a second text (name) with their captions, and two buttons
// whose steps around the opener's callbacks are configured.
struct ConfirmConfig
{
    DialogFrameConfig frame;
    QList<PlacedText> captions;
    PlacedText code;   // TxtKode
    PlacedText detail; // the name
    ConfirmButtonConfig accept;
    ConfirmButtonConfig cancel;
    bool disableMainAtActivation = true;
    // The background in place of the theme's confirmation colour.
    std::optional<QColor> background;
};

class ConfirmDialog : public PseudoModalDialog
{
    Q_OBJECT
public:
    void setAccepted(std::function<void()> accepted) { m_accepted = std::move(accepted); }
    void setCancelled(std::function<void()> cancelled) { m_cancelled = std::move(cancelled); }

    // Shows the code in its label.
    void setKode(const QString &text);
    // Shows the name (the second text) in its label.
    void setNama(const QString &text);
    // The code shown.
    QString kode() const;
    // The name shown.
    QString nama() const;

protected:
    explicit ConfirmDialog(ConfirmConfig config);

    void activated() override;
    void putBack() override;

private:
    void press(const ConfirmButtonConfig &button, const std::function<void()> &callback);
    void setLabel(QLabel *label, const PlacedText &config, const QString &text);

    ConfirmConfig m_config;
    QLabel *m_kode;
    QLabel *m_nama;
    std::function<void()> m_accepted;
    std::function<void()> m_cancelled;
};
