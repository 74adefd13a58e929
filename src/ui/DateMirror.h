#pragma once

#include <QDate>
#include <QObject>
#include <QRect>
#include <QString>

class QDateEdit;
class QLineEdit;
class QTimer;
class QWidget;

// The day as a period filter shows it over its picker: "13 December 2026".
QString mirroredDate(const QDate &date);

// A date picker with a text box lying over its date text, the drop-down button left
// uncovered: the user picks through the calendar and reads the day in words, which a
// timer copies into the box, overwriting whatever was typed there.
class DateMirror : public QObject
{
    Q_OBJECT
public:
    // The picker takes pickerTwips in the parent; the box the same place, boxWidthTwips
    // wide.
    DateMirror(QWidget *parent, const QString &pickerName, const QString &boxName,
               const QRect &pickerTwips, int boxWidthTwips);

    QDateEdit *picker() const { return m_picker; }
    QLineEdit *box() const { return m_box; }
    QDate date() const;
    void setDate(const QDate &date);

    // Copies the date into the box at every tick of the timer.
    void follow(QTimer *timer);
    void mirror();

private:
    QDateEdit *m_picker;
    QLineEdit *m_box;
};
