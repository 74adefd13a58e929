#pragma once

#include <functional>

class DateMirror;
class QObject;
class QTimer;
class QWidget;

// The period filter of a list window: in Frame1 the labels "MULAI TGL" and "S/D TGL" beside
// the pickers TxtTanggal1 and TxtTanggal2, whose days Timer1 mirrors in words into TxtTgl1
// and TxtTgl2 every 300 ms. The controls belong to the window.
class PeriodPair
{
public:
    explicit PeriodPair(QWidget *window);

    DateMirror *start() const { return m_start; }
    DateMirror *end() const { return m_end; }

    // The start that many days before today, the end today, both mirrored at once.
    void setDaysBack(int days) const;
    // Runs the fill at every change of either date, while the receiver exists.
    void onChange(QObject *receiver, const std::function<void()> &fill) const;
    // The pickers report their last changes while a window goes: it stops listening first.
    void disconnect(QObject *receiver) const;
    // Timer1 starts copying the days into the boxes.
    void startMirroring() const;

private:
    DateMirror *m_start;
    DateMirror *m_end;
    QTimer *m_timer;
};
