#pragma once

#include "import/SpreadsheetReader.h"

// Passes a reader's rows on in order: a row that holds nothing waits until a later row
// holds something, so that missing rows in between come out as empty ones and empty rows
// at the end of a sheet come out not at all.
class SheetRowSink
{
public:
    explicit SheetRowSink(const SheetRowHandler &handler) : m_handler(handler) {}

    // Row number counted from 1; numbers must rise. False when the handler stopped.
    bool add(qint64 number, QStringList cells)
    {
        while (!cells.isEmpty() && cells.constLast().isEmpty())
            cells.removeLast();
        if (cells.isEmpty())
            return true;
        for (qint64 empty = m_delivered + 1; empty < number; ++empty) {
            if (!m_handler(QStringList()))
                return false;
        }
        m_delivered = number;
        return m_handler(cells);
    }

private:
    const SheetRowHandler &m_handler;
    qint64 m_delivered = 0;
};
