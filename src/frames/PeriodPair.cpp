/*
 * Lays out a start and an end date picker in a frame of the window and wires them to it. The
 * constructor leaves the timer stopped: until startMirroring() runs, the boxes get their text only
 * from setDaysBack(), which mirrors by hand.
 */
#include "frames/PeriodPair.h"

#include "frames/ReportWindow.h"
#include "base/Seams.h"
#include "ui/DateMirror.h"
#include "ui/Twips.h"

#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QTimer>

PeriodPair::PeriodPair(QWidget *window)
{
    auto *frame = new QFrame(window);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setGeometry(twips(120, 120, 3375, 1095));
    makeReportLabel(frame, {}, QStringLiteral("MULAI TGL"), 8.25, false, QPoint(120, 120));
    makeReportLabel(frame, {}, QStringLiteral("S/D TGL"), 8.25, false, QPoint(120, 600));
    m_start = new DateMirror(frame, QStringLiteral("TxtTanggal1"), QStringLiteral("TxtTgl1"),
                             QRect(1200, 120, 2055, 375), 1695);
    m_end = new DateMirror(frame, QStringLiteral("TxtTanggal2"), QStringLiteral("TxtTgl2"),
                           QRect(1200, 600, 2055, 375), 1695);

    m_timer = new QTimer(window);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(300);
    m_start->follow(m_timer);
    m_end->follow(m_timer);
}

void PeriodPair::setDaysBack(int days) const
{
    // Today is read once, so both ends rest on the same day even around midnight. With 30 days on
    // 31 March the period runs from 1 March to 31 March.
    const QDate today = Seams::clock().now().date();
    m_start->setDate(today.addDays(-days));
    m_end->setDate(today);
    m_start->mirror();
    m_end->mirror();
}

void PeriodPair::onChange(QObject *receiver, const std::function<void()> &fill) const
{
    for (DateMirror *mirror : {m_start, m_end})
        QObject::connect(mirror->picker(), &QDateEdit::dateChanged, receiver,
                         [fill] { fill(); });
}

void PeriodPair::disconnect(QObject *receiver) const
{
    // The null signal and slot cut every connection from the picker to this receiver, not only
    // those made by onChange().
    for (DateMirror *mirror : {m_start, m_end})
        QObject::disconnect(mirror->picker(), nullptr, receiver, nullptr);
}

void PeriodPair::startMirroring() const
{
    m_timer->start();
}
