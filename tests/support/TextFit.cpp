/*
 * Finds texts in a window that do not fit where they are drawn. textMisfits walks the visible
 * controls and hands those of a known kind to a check, which works out the room for the text,
 * measures the text in the control's font and adds a line to a shared list when it is too large or
 * cut off by an ancestor. Labels are also compared with their neighbours. Sizes and positions are
 * read as they stand, so the window's layout must be settled before the call.
 */
#include "TextFit.h"

#include "ui/BubbleButton.h"
#include "ui/DateMirror.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

#include <functional>

namespace {

// A single "&" marks the key of a button and is not drawn; "&&" draws one.
QString withoutMnemonic(const QString &text)
{
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        // Skips the mark and takes the character after it: "&Save" gives "Save" and "A && B" gives
        // "A & B". A lone mark at the very end is kept.
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text.at(i);
    }
    return shown;
}

// Falls back on the class name and the text, so that a control without an object name can still be
// found from the message.
QString nameOf(const QWidget *control, const QString &text)
{
    if (!control->objectName().isEmpty())
        return control->objectName();
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(control->metaObject()->className()),
                                           text);
}

QString sizeText(const QSize &size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// The part of a rectangle of the control that some ancestor up to the window cuts off.
bool cutByAncestors(const QWidget *control, const QWidget *window, const QRect &rect)
{
    QRect r = rect;
    for (const QWidget *w = control; w && w != window; w = w->parentWidget()) {
        // Moves the rectangle into the parent's coordinates before comparing. One that is 20 wide
        // in a control at x 90 reaches past a parent 100 wide and counts as cut. The window is the
        // last parent tested.
        r.translate(w->pos());
        const QWidget *parent = w->parentWidget();
        if (parent && !parent->rect().contains(r))
            return true;
    }
    return false;
}

// The height a line of text needs to be read whole: its capitals and its descenders. The
// room a face keeps above its capitals may be cut, as the Windows faces kept less of it.
int lineHeight(const QFontMetrics &metrics)
{
    return metrics.capHeight() + metrics.descent();
}

void report(QStringList &misfits, const QWidget *control, const QString &text,
            const QSize &needed, const QSize &room)
{
    misfits << QStringLiteral("%1: \"%2\" needs %3, has %4")
                   .arg(nameOf(control, text), text, sizeText(needed), sizeText(room));
}

// Where a line box draws its text: inside its frame, its text margins and the two pixels
// of its own on either side.
QRect lineRoom(const QLineEdit *line)
{
    QStyleOptionFrame option;
    option.initFrom(line);
    option.rect = line->rect();
    // A box without a frame draws nothing around its text, so no frame width may be taken off.
    option.lineWidth =
        line->hasFrame() ? line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option,
                                                      line)
                         : 0;
    option.state |= QStyle::State_Sunken;
    QRect room = line->style()->subElementRect(QStyle::SE_LineEditContents, &option, line);
    room = room.marginsRemoved(line->textMargins());
    return room.adjusted(2, 1, -2, -1);
}

// The room is in the control's own coordinates. Stops at the first text that does not fit, so a
// date box gives one line and not one for every day of the year.
void checkLines(QStringList &misfits, const QWidget *control, const QWidget *window,
                const QFont &font, const QRect &room, const QStringList &texts)
{
    const QFontMetrics metrics(font);
    for (const QString &text : texts) {
        const QSize needed(metrics.horizontalAdvance(text), lineHeight(metrics));
        if (needed.width() > room.width() || needed.height() > room.height()) {
            report(misfits, control, text, needed, room.size());
            return;
        }
        // Fitting the control is not enough, since the control itself may stick out of a parent.
        if (cutByAncestors(control, window, QRect(room.topLeft(), needed))) {
            misfits << QStringLiteral("%1: \"%2\" is cut by the window")
                           .arg(nameOf(control, text), text);
            return;
        }
    }
}

// Every day of the date's year in the box's format: the widest of them must fit too.
QStringList daysOfYear(int year, const std::function<QString(const QDate &)> &format)
{
    QStringList texts;
    for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1))
        texts << format(d);
    return texts;
}

// Where a label's letters lie: a line's capitals and descenders, not the room above them,
// nor the blanks before and after them.
QRect inkRect(const QLabel *label)
{
    QRect drawn = labelTextRect(label);
    const QString text = label->text();
    // With several lines no single line's blanks or capitals bound the text, so the whole
    // rectangle is taken.
    if (label->wordWrap() || text.contains(QLatin1Char('\n')))
        return drawn;
    const QFontMetrics metrics(label->font());
    qsizetype lead = 0;
    while (lead < text.size() && text.at(lead) == QLatin1Char(' '))
        ++lead;
    qsizetype trail = 0;
    // Counting lead as well keeps blanks from being taken twice: a text of three blanks has lead 3
    // and trail 0.
    while (lead + trail < text.size() && text.at(text.size() - 1 - trail) == QLatin1Char(' '))
        ++trail;
    drawn.setLeft(drawn.left() + metrics.horizontalAdvance(text.left(lead)));
    drawn.setRight(drawn.right() - metrics.horizontalAdvance(text.right(trail)));
    // The baseline lies one ascent below the top, and the capitals rise capHeight above it: ascent
    // 12 and capitals of 9 move the top down by 3. The height is set after this, since setTop
    // keeps the bottom edge and so changes the height.
    drawn.setTop(drawn.top() + metrics.ascent() - metrics.capHeight());
    drawn.setHeight(lineHeight(metrics));
    return drawn;
}

// What a neighbour occupies, in its own coordinates: a label only its letters, another control its
// whole area. A label without text gives an empty rectangle, which meets nothing.
QRect shownPart(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        if (label->text().isEmpty())
            return {};
        return inkRect(label).intersected(label->contentsRect());
    }
    return w->rect();
}

void checkLabel(QStringList &misfits, QLabel *label, const QWidget *window,
                const QStringList &skipped)
{
    const QString text = label->text();
    // Rich text is left out, because its tags would be measured as if they were drawn.
    if (text.isEmpty() || (label->textFormat() != Qt::PlainText && Qt::mightBeRichText(text)))
        return;
    const int m = label->margin();
    const QRect room = label->contentsRect().adjusted(m, m, -m, -m);
    const QRect ink = inkRect(label);
    // Both sides are compared and not just the width, since alignment can push the text out on
    // either side. Downwards only the height counts, so the room above the capitals plays no part.
    if (ink.left() < room.left() || ink.right() > room.right()
        || ink.height() > room.height()) {
        report(misfits, label, text, ink.size(), room.size());
        return;
    }
    if (cutByAncestors(label, window, ink)) {
        misfits << QStringLiteral("%1: \"%2\" is cut by the window").arg(nameOf(label, text),
                                                                         text);
        return;
    }
    // A caption that grows with its text may still run into what lies beside it.
    const QWidget *parent = label->parentWidget();
    // Label and neighbours are compared in their parent's coordinates, so both are moved by their
    // own position.
    const QRect inParent = ink.translated(label->pos());
    // The children also include layouts and other objects that are not widgets, which the cast
    // drops. Unlike the checks above, this one goes on after a hit and names every neighbour the
    // text runs into.
    for (QObject *object : parent->children()) {
        auto *other = qobject_cast<QWidget *>(object);
        if (!other || other == label || other->isWindow() || !other->isVisibleTo(window)
            || skipped.contains(other->objectName()))
            continue;
        // A panel lying under the caption holds it rather than neighbours it.
        if (other->geometry().contains(label->geometry()))
            continue;
        const QRect part = shownPart(other).translated(other->pos());
        if (part.intersects(inParent)) {
            misfits << QStringLiteral("%1: \"%2\" runs into %3")
                           .arg(nameOf(label, text), text,
                                nameOf(other, qobject_cast<QLabel *>(other)
                                                  ? qobject_cast<QLabel *>(other)->text()
                                                  : QString()));
        }
    }
}

void checkBubble(QStringList &misfits, BubbleButton *button, const QWidget *window)
{
    const QString caption = withoutMnemonic(button->Caption());
    if (caption.isEmpty())
        return;
    // The caption lies centred inside the one-pixel border.
    const QRect inner = button->rect().adjusted(1, 1, -1, -1);
    const QFontMetrics metrics(button->font());
    const QSize needed(metrics.horizontalAdvance(caption), lineHeight(metrics));
    if (needed.width() > inner.width() || needed.height() > inner.height()) {
        report(misfits, button, caption, needed, inner.size());
        return;
    }
    // Rebuilds where the caption is drawn: 40 wide in an inner width of 60, it starts 10 pixels
    // in. Only that part has to be visible, not the whole button.
    const QRect drawn = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, needed, inner);
    if (cutByAncestors(button, window, drawn))
        misfits << QStringLiteral("%1: \"%2\" is cut by the window")
                       .arg(nameOf(button, caption), caption);
}

void checkButton(QStringList &misfits, QAbstractButton *button, const QWidget *window)
{
    const QString text = withoutMnemonic(button->text());
    if (text.isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    // The style gets the text with its marks, as the button itself would pass it; only the
    // measured text goes without them.
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    // Check boxes and radio buttons give up part of their width to the indicator, so each has its
    // own element. Any other button is measured as a push button.
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox *>(button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton *>(button))
        element = QStyle::SE_RadioButtonContents;
    const QRect room = button->style()->subElementRect(element, &option, button);
    checkLines(misfits, button, window, button->font(), room, {text});
}

void checkCombo(QStringList &misfits, QComboBox *combo, const QWidget *window)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                QStyle::SC_ComboBoxEditField, combo);
    room.adjust(2, 0, -2, 0); // the margins its line box or label keeps
    // The current text is added apart from the items, since an editable box can hold one that is
    // not in its list.
    QStringList texts{combo->currentText()};
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    texts.removeAll(QString());
    checkLines(misfits, combo, window, combo->font(), room, texts);
}

void checkDateEdit(QStringList &misfits, QDateTimeEdit *edit, const QWidget *window)
{
    // The date box draws its text in an inner line box, whose font and room are the ones that
    // count.
    const auto *line = edit->findChild<QLineEdit *>();
    if (!line)
        return;
    const QString format = edit->displayFormat();
    const QLocale locale = edit->locale();
    QStringList texts{edit->text()};
    // Uses the box's own locale and format, so that month and day names have the width they would
    // have on screen.
    texts << daysOfYear(edit->date().year(), [&](const QDate &d) {
        return locale.toString(d, format);
    });
    // The room is in the line box's coordinates and is moved into those of the date box, which is
    // the control being reported.
    checkLines(misfits, edit, window, line->font(), lineRoom(line).translated(line->pos()),
               texts);
}

} // namespace

QRect labelTextRect(const QLabel *label)
{
    const int m = label->margin();
    const QRect room = label->contentsRect().adjusted(m, m, -m, -m);
    const QFontMetrics metrics(label->font());
    const Qt::Alignment alignment = label->alignment();
    int flags = int(alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextExpandTabs;
    if (label->wordWrap())
        flags |= Qt::TextWordWrap;
    // Without word wrap the width is 1048576 pixels, so no line is limited by the label and the
    // text's true width comes out. With wrap the lines break at the room's width and the height
    // grows instead.
    const int width = label->wordWrap() ? room.width() : 1 << 20;
    const QSize size = metrics.boundingRect(QRect(0, 0, width, 1 << 20), flags, label->text())
                           .size();
    // The result may be larger than the room, which is how a misfit shows: a centred text 120 wide
    // in a room of 100 starts 10 pixels to the left of it.
    return QStyle::alignedRect(label->layoutDirection(), alignment, size, room);
}

QStringList textMisfits(QWidget *window, const QStringList &skipped)
{
    QStringList misfits;
    const QList<QWidget *> controls = window->findChildren<QWidget *>();
    for (QWidget *control : controls) {
        // Visibility is asked relative to the window, so the check also works on a window that has
        // not been shown.
        if (!control->isVisibleTo(window) || skipped.contains(control->objectName()))
            continue;
        // The parts of a list box or a date box are measured with it.
        if (qobject_cast<QComboBox *>(control->parentWidget())
            || qobject_cast<QAbstractSpinBox *>(control->parentWidget()))
            continue;
        // The first matching kind wins, so a bubble button is measured by its Caption before the
        // general button check could take it. Kinds not named here are passed over.
        if (auto *label = qobject_cast<QLabel *>(control))
            checkLabel(misfits, label, window, skipped);
        else if (auto *bubble = qobject_cast<BubbleButton *>(control))
            checkBubble(misfits, bubble, window);
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            checkButton(misfits, button, window);
        else if (auto *combo = qobject_cast<QComboBox *>(control))
            checkCombo(misfits, combo, window);
        else if (auto *date = qobject_cast<QDateTimeEdit *>(control))
            checkDateEdit(misfits, date, window);
    }
    // A mirror's box is a plain line box, which the loop above does not measure. It is checked
    // here with the days of the mirror's year, written by mirroredDate.
    for (DateMirror *mirror : window->findChildren<DateMirror *>()) {
        QLineEdit *box = mirror->box();
        if (!box->isVisibleTo(window) || skipped.contains(box->objectName()))
            continue;
        checkLines(misfits, box, window, box->font(), lineRoom(box),
                   daysOfYear(mirror->date().year(), mirroredDate));
    }
    return misfits;
}
