/*
 * Builds the labels, buttons and input boxes of the circulation windows and decides whether a
 * change of a code box starts a look-up. The builders return a widget already named, styled and
 * placed, and owned by the parent passed in. The customer rule checks the mode and then asks
 * lookUpAtKeystrokeIn; the item rule checks the mode alone, so its caller has to ask about longer
 * codes itself.
 */
#include "circulation/CirculationControls.h"

#include "frames/ProgramState.h"
#include "frames/Shell.h"
#include "base/TextValues.h"
#include "circulation/LookupStore.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, int left,
                  int top, const QFont &font, const QColor &colour)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->move(twips(left), twips(top));
    // Measures the text in the font set above, so it has to follow setFont; a caller wanting
    // another size resizes afterwards.
    label->adjustSize();
    return label;
}

BubbleButton *makeButton(QWidget *parent, const QString &name, const QString &caption,
                         QRect place)
{
    auto *button = new BubbleButton(parent);
    button->setObjectName(name);
    button->setCaption(caption);
    button->setFont(sizedFont(QStringLiteral("Tahoma"), 9));
    button->setGeometry(place);
    return button;
}

QLineEdit *makeBox(QWidget *parent, const QString &name, QRect place, const QFont &font)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFont(font);
    box->setStyleSheet(QStringLiteral("background: white;"));
    box->setGeometry(place);
    return box;
}

void keepTypedText(QComboBox *combo)
{
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->setDuplicatesEnabled(true);
}

QComboBox *makeFontSizeBox(QWidget *parent, QRect place, const QString &initial)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("TxtUkuranFont"));
    box->setEditable(true);
    // The completer belongs to the line edit that setEditable creates, so this call has to come
    // after it.
    keepTypedText(box);
    for (const char *size : {"5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "18", "24"})
        box->addItem(QLatin1String(size));
    // The first entry added becomes the current one and puts its text in the edit, so the initial
    // size is set once the list is filled.
    box->setEditText(initial);
    box->setStyleSheet(QStringLiteral("background: rgb(200,226,255);"));
    box->setGeometry(place);
    return box;
}

bool isEnter(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void setMainWindowInput(bool enabled)
{
    if (Shell *main = shell())
        main->setEnabledForInput(enabled);
}

bool customerLookUpOnChange(const QString &typed)
{
    if (TrimBlanks(programState().CodeDetectionMode).toUpper() == QLatin1String("MANUAL"))
        return false;
    return lookUpAtKeystrokeIn(QLatin1String(Tbl::MASTERPELANGGAN), typed);
}

bool itemLookUpOnChange()
{
    // Compared as stored: "manual" in small letters stops the customer look-up but not this one.
    return programState().CodeDetectionMode != QLatin1String("MANUAL");
}

bool lookUpAtKeystrokeIn(const QString &table, const QString &typed)
{
    if (TrimBlanks(typed).isEmpty())
        return true;
    const auto connection = mainConnection();
    // Without a connection the answer is yes; offerCustomer then stops at its own check of the
    // connection.
    if (!connection)
        return true;
    const QStringList longer = longerCodesStartingWith(*connection, table, typed);
    // While the connection is gone a keystroke looks nothing up: Enter says why.
    if (!connection->isOpen())
        return false;
    return lookUpAtKeystroke(typed, longer);
}
