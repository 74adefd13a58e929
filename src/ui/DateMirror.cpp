/*
 * Shows a picker's date in words in a text box that never feeds back. The picker holds the only
 * date: date() and setDate() go to it, and mirror() derives the box's text from it, at
 * construction, on a followed timer's ticks or when called.
 */
#include "ui/DateMirror.h"

#include "ui/Twips.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>

QString mirroredDate(const QDate &date)
{
    // Month names in English whatever the desktop's language, as every date shown.
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(date, QStringLiteral("dd MMMM yyyy"));
}

DateMirror::DateMirror(QWidget *parent, const QString &pickerName, const QString &boxName,
                       const QRect &pickerTwips, int boxWidthTwips)
    : QObject(parent), m_picker(new QDateEdit(parent)), m_box(new QLineEdit(parent))
{
    m_picker->setObjectName(pickerName);
    m_picker->setCalendarPopup(true);
    m_picker->setGeometry(twips(pickerTwips.x(), pickerTwips.y(), pickerTwips.width(),
                                pickerTwips.height()));
    m_box->setObjectName(boxName);
    m_box->setGeometry(twips(pickerTwips.x(), pickerTwips.y(), boxWidthTwips,
                             pickerTwips.height()));
    m_box->raise();
    mirror();
}

QDate DateMirror::date() const
{
    return m_picker->date();
}

void DateMirror::setDate(const QDate &date)
{
    // Only the picker changes here; the box shows the old day until the next mirror().
    m_picker->setDate(date);
}

void DateMirror::follow(QTimer *timer)
{
    connect(timer, &QTimer::timeout, this, &DateMirror::mirror);
}

void DateMirror::mirror()
{
    const QString text = mirroredDate(m_picker->date());
    // Setting an equal text again would put the cursor back to the start on every tick.
    if (m_box->text() == text)
        return;
    m_box->setText(text);
    // A long month name may not fit the box: its day stays in sight.
    m_box->setCursorPosition(0);
}

#include "moc_DateMirror.cpp"
