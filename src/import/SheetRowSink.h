#pragma once

#include "import/SpreadsheetReader.h"

// Passes a reader's rows on in order: a row that holds nothing waits until a later row
// holds something, so that missing rows in between come out as empty ones and empty rows
// at the end of a sheet come out not at all.
class SheetRowSink
{
public:
    explicit SheetRowSink(const SheetRowHandler &handler) : m_handler(handler) {}

    // Row number counted from 1; numbers must rise. cells are the row's, by column, each
    // column once; those with an empty text are taken out. False when the handler stopped.
    bool add(qint64 number, SheetRow &cells)
    {
        cells.removeIf([](const SheetCell &cell) { return cell.text.isEmpty(); });
        if (cells.isEmpty())
            return true;
        for (qint64 empty = m_delivered + 1; empty < number; ++empty) {
            if (!m_handler(m_none))
                return false;
        }
        m_delivered = number;
        return m_handler(cells);
    }

private:
    const SheetRowHandler &m_handler;
    const SheetRow m_none;
    qint64 m_delivered = 0;
};
