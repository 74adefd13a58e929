#pragma once

#include "print/PrintSystem.h"

#include <QList>
#include <QString>
#include <QStringList>

// Takes the place of the machine's print system while it lives: it reports the queue it
// is told, and a queue that takes jobs writes them, as PDF, into the file given.
class PrintQueueDouble
{
public:
    explicit PrintQueueDouble(const PrintQueue &queue = {}, const QString &spool = {});
    ~PrintQueueDouble();
    PrintQueueDouble(const PrintQueueDouble &) = delete;
    PrintQueueDouble &operator=(const PrintQueueDouble &) = delete;

    PrintQueue queue;
    // Where the queue's jobs go; empty makes the queue unreachable.
    QString spool;
    // The queues a printer was asked for, in order.
    QStringList asked;
    // The print qualities the queue offers; none by default.
    QList<int> qualities;
    // The options for the print system's job that the last printer given out was told,
    // names and values in turn.
    QStringList jobOptions;
};
