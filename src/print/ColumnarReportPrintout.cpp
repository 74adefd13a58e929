/*
 * Builds the small values that describe a report and then plays such a description against a model
 * into a print document. The builders only store what to print; header values, capitals and cell
 * contents are resolved while printing. One run reads the header, matches columns to list
 * headings, then goes page by page through opening items, column heads, rows and closing items.
 * Rows rely on the column matching having been done first. Font settings live in the document, so
 * a change made by one item stays in force for what follows.
 */
#include "print/ColumnarReportPrintout.h"

#include "base/Seams.h"
#include "base/TextValues.h"
#include "print/PrintDocument.h"

#include <QAbstractItemModel>
#include <QVariantList>

#include <optional>
#include <vector>

namespace Report {

Text Text::operator+(const Text &other) const
{
    // Joins into a copy, so a text used in several sums keeps its own pieces.
    Text joined = *this;
    joined.pieces += other.pieces;
    return joined;
}

Text upper(const QString &text)
{
    Text result;
    // The text is stored as given with the upper flag set; the capitals are made when the run
    // resolves the piece.
    result.pieces.append({Piece::Kind::Literal, text, 0, true, true});
    return result;
}

Text header(int line, bool trimmed)
{
    Text result;
    // Only the line number is kept, because the value is known only once the document has read its
    // header row.
    result.pieces.append({Piece::Kind::Header, QString(), line, trimmed, false});
    return result;
}

Item Item::at(int column, const Report::Text &text)
{
    Item item;
    item.kind = Kind::Text;
    item.column = column;
    item.text = text;
    return item;
}

Column cellColumn(const QString &head, int tab, const QString &heading, Column::Shape shape)
{
    // An empty heading falls back to the printed head, so a column titled as in the list needs no
    // second name. The closing 0 means the cell is not cut.
    return {head, tab, Column::Source::Cell, heading.isEmpty() ? head : heading, shape, 0};
}

QList<Item> headerBlock(int column, const QString &heading, bool trimmed)
{
    return {Item::endLine(),
            Item::endLine(),
            Item::endLine(),
            // Without the settings' header row these lines go, their line ends with them.
            Item::line(column, header(1, trimmed)),
            Item::line(column, header(2, trimmed)),
            Item::line(column, header(3, trimmed)),
            Item::endLine(),
            Item::at(column, upper(heading))};
}

Item Item::line(int column, const Report::Text &text, bool emptyTakesNoLine)
{
    Item item = at(column, text);
    item.endsLine = true;
    item.emptyTakesNoLine = emptyTakesNoLine;
    return item;
}

Item Item::plain(const Report::Text &text, bool endsLine)
{
    // Column 0 is only a filler: with tabbed off the run never tabs to it.
    Item item = at(0, text);
    item.endsLine = endsLine;
    item.tabbed = false;
    return item;
}

Item Item::rule()
{
    Item item;
    item.kind = Kind::Rule;
    return item;
}

Item Item::bold(bool on)
{
    Item item;
    item.kind = Kind::Bold;
    item.on = on;
    return item;
}

Item Item::italic(bool on)
{
    Item item;
    item.kind = Kind::Italic;
    item.on = on;
    return item;
}

Item Item::fontSize(int points)
{
    Item item;
    item.kind = Kind::FontSize;
    item.size = points;
    return item;
}

// For 21 June 2014 14:05 the short-year variant gives "Cetak: 21-06-14 14:05 Oleh: name".
QString stampText(Stamp stamp, const QDateTime &moment, const QString &operatorName)
{
    QString format;
    QString joiner;
    switch (stamp) {
    case Stamp::None:
        return {};
    case Stamp::DayMonthYearJoin2:
        format = QStringLiteral("dd-MM-yyyy HH:mm");
        joiner = QStringLiteral("  Oleh: ");
        break;
    case Stamp::DayMonthShortYearJoin1:
        format = QStringLiteral("dd-MM-yy HH:mm");
        joiner = QStringLiteral(" Oleh: ");
        break;
    case Stamp::DayMonthYearJoin3:
        format = QStringLiteral("dd-MM-yyyy HH:mm");
        joiner = QStringLiteral("   Oleh: ");
        break;
    }
    return QStringLiteral("Cetak: ") + moment.toString(format) + joiner + operatorName;
}

} // namespace Report

namespace {

using namespace Report;

// Carries out one printout. It keeps references to the description and the model, so both must
// outlive it.
class Run
{
public:
    Run(const Printout &printout, const QAbstractItemModel &rows, const PrintContext &context)
        : m_p(printout)
        , m_rows(rows)
        , m_operatorName(context.operatorName)
        , m_doc(printout.name, context.header)
        , m_rule(printout.ruleCount > 0 ? QString(printout.ruleCount, printout.ruleChar)
                                        : QString())
    {}

    void print()
    {
        m_header = m_doc.headerLines();
        m_hasHeader = m_doc.headerRow().has_value();

        // The style is set once, before the lead-in, and not again per page. An item that turns
        // bold on must be matched by one that turns it off, or later pages start bold.
        m_doc.setFont(m_p.font);
        m_doc.setFontSize(m_p.fontSize);
        m_doc.setBold(false);
        m_doc.setItalic(false);
        m_doc.setA4(m_p.a4);

        findColumns();
        items(m_p.leadIn);

        const int count = m_rows.rowCount();
        int i = 0;
        // Each pass prints one page and takes at least one row, so the loop ends. An empty list
        // skips it entirely, and with it the opening, closing and stamp.
        while (i < count) {
            items(m_p.opening);
            ruleLine();
            for (const Column &column : m_p.columns) {
                m_doc.tab(column.tab);
                m_doc.print(column.head);
            }
            ruleLine();
            int n = 0;
            // Without a cap, one pass takes all remaining rows.
            while (i < count && (m_p.rowCap <= 0 || n < m_p.rowCap)) {
                row(i);
                ++n;
                ++i;
            }
            ruleLine();
            items(m_p.closing);
            if (m_p.stamp != Stamp::None) {
                m_doc.tab(m_p.left);
                m_doc.print(stampText(m_p.stamp, Seams::clock().now(), m_operatorName));
                // At most two line ends are made, whatever the report asks for; a negative count
                // makes none.
                for (int e = 0; e < qBound(0, m_p.lineEndsAfterStamp, 2); ++e)
                    m_doc.endLine();
            }
            items(m_p.afterStamp);
            // A threshold of 0 ends the sheet after every pass, the last included. With a higher
            // one, a short last page stays open and the tail follows on the same sheet.
            if (n >= m_p.threshold)
                m_doc.newPage();
        }
        if (count > 0 || m_p.tailWhenEmpty)
            items(m_p.tail);
        // Reached for an empty list too, so the document is ended in every case.
        m_doc.end();
    }

private:
    void findColumns()
    {
        const int columnCount = m_rows.columnCount();
        // -1 marks a column without a source; it stays so for number columns and for headings the
        // list lacks.
        m_sources.assign(m_p.columns.size(), -1);
        for (int c = 0; c < m_p.columns.size(); ++c) {
            const Column &column = m_p.columns.at(c);
            if (column.source != Column::Source::Cell)
                continue;
            // The whole list is searched for the exact heading before case is ignored. For "Total"
            // in a list headed "total", "Total", the second column is taken. Among equal headings
            // the leftmost wins, since the search stops once a source is set.
            for (Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
                for (int s = 0; s < columnCount && m_sources[c] < 0; ++s) {
                    const QString heading =
                        m_rows.headerData(s, Qt::Horizontal, Qt::DisplayRole).toString();
                    if (QString::compare(heading, column.heading, cs) == 0)
                        m_sources[c] = s;
                }
            }
        }
    }

    void row(int i)
    {
        for (int c = 0; c < m_p.columns.size(); ++c) {
            const Column &column = m_p.columns.at(c);
            if (column.source == Column::Source::Number) {
                m_doc.tab(column.tab);
                // Counts from the list's start, not the page's: with a cap of 60 the second page
                // begins at 61.
                m_doc.printNumber(i + 1);
                continue;
            }
            // A column the list does not have is left out, tab and all.
            if (m_sources[c] < 0)
                continue;
            QString cell = m_rows.data(m_rows.index(i, m_sources[c]), Qt::DisplayRole).toString();
            switch (column.shape) {
            case Column::Shape::AsShown:
                break;
            case Column::Shape::Grouped:
                cell = GroupedAmount(Val(cell), QLatin1Char(','));
                break;
            case Column::Shape::Trimmed:
                cell = TrimBlanks(cell);
                break;
            }
            // Cutting comes after shaping, so grouping commas count as characters: "1,234,567" cut
            // to 5 prints "1,234".
            if (column.cut > 0 && cell.size() > column.cut)
                cell.truncate(column.cut);
            m_doc.tab(column.tab);
            m_doc.print(cell);
        }
        // Printed without a tab, directly where the last printed cell left the position.
        if (!m_p.rowEnd.isEmpty())
            m_doc.print(m_p.rowEnd);
        m_doc.endLine();
    }

    void ruleLine()
    {
        // Makes no line end of its own, so the position is left behind the rule.
        m_doc.tab(m_p.left);
        m_doc.print(m_rule);
    }

    // The item's text, or nothing when it cannot be made (a header value without the row).
    std::optional<QString> text(const Text &text) const
    {
        QString result;
        for (const Piece &piece : text.pieces) {
            QString part;
            if (piece.kind == Piece::Kind::Header) {
                // One header piece voids the whole text, literals included. This differs from an
                // empty result, which is still printed unless the item says otherwise.
                if (!m_hasHeader)
                    return std::nullopt;
                // Header lines count from 1, the list from 0; a line beyond the list yields an
                // empty text.
                part = m_header.value(piece.header - 1);
                if (piece.trimmed)
                    part = TrimBlanks(part);
            } else {
                part = piece.text;
            }
            result += piece.upper ? part.toUpper() : part;
        }
        return result;
    }

    void items(const QList<Item> &list)
    {
        for (const Item &item : list) {
            switch (item.kind) {
            case Item::Kind::EndLine:
                m_doc.endLine();
                break;
            case Item::Kind::Text: {
                const std::optional<QString> shown = text(item.text);
                // Leaving here drops the tab and the line end as well, so the lines below move up.
                if (!shown || (item.emptyTakesNoLine && shown->isEmpty()))
                    break;
                if (item.tabbed)
                    m_doc.tab(item.column);
                m_doc.print(*shown);
                if (item.endsLine)
                    m_doc.endLine();
                break;
            }
            case Item::Kind::Rule:
                ruleLine();
                break;
            case Item::Kind::Bold:
                m_doc.setBold(item.on);
                break;
            case Item::Kind::Italic:
                m_doc.setItalic(item.on);
                break;
            case Item::Kind::FontSize:
                m_doc.setFontSize(item.size);
                break;
            }
        }
    }

    const Printout &m_p;
    const QAbstractItemModel &m_rows;
    const QString m_operatorName;
    PrintDocument m_doc;
    const QString m_rule;
    QStringList m_header;
    bool m_hasHeader = false;
    // Runs parallel to the report's columns: the entry at c is the model column that feeds column
    // c, or -1.
    std::vector<int> m_sources;
};

} // namespace

void ColumnarReportPrintout(const Report::Printout &printout, const QAbstractItemModel &rows,
                            const PrintContext &context)
{
    // The run is a temporary that lasts until printing returns, so its references to the arguments
    // stay valid throughout.
    Run(printout, rows, context).print();
}
