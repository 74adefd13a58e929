#include "frames/ListRowReader.h"

#include "base/TextValues.h"
#include "data/RecordSet.h"
#include "data/SqlValues.h"
#include "frames/CellTexts.h"
#include "ui/KeptValues.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <optional>
#include <vector>

namespace {

const QVariant kNoValue;

// Digits alone, with a sign at most: an amount that adds no fraction to a sum.
template <typename Text>
bool isWholeAmount(const Text &text)
{
    if (text.isEmpty())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto c = text.at(i);
        if (!(c >= '0' && c <= '9') && !(i == 0 && c == '-'))
            return false;
    }
    return true;
}

// The cell of a column the rows lack, and of a NULL: empty, but a last time absent was
// never.
QString absentCell(const ListColumn &column)
{
    return column.kind == CellKind::LastTime ? lastTimeCell(QVariant()) : QString();
}

// A plain whole amount of 1 to 15 digits, as most are: no leading zero and no "-0".
bool readShortWhole(QByteArrayView text, qint64 &value)
{
    const char *in = text.data();
    const qsizetype size = text.size();
    const qsizetype first = size > 0 && in[0] == '-' ? 1 : 0;
    const qsizetype digits = size - first;
    if (digits < 1 || digits > 15 || (in[first] == '0' && (digits > 1 || first)))
        return false;
    qint64 read = 0;
    for (qsizetype i = first; i < size; ++i) {
        const unsigned digit = unsigned(in[i] - '0');
        if (digit > 9)
            return false;
        read = read * 10 + digit;
    }
    value = first ? -read : read;
    return true;
}

} // namespace

const QVariant &ListRow::value(int column) const
{
    const int at = m_at.value(column, -1);
    return at < 0 ? kNoValue : valueAt(at);
}

const QVariant &ListRow::valueAt(int at) const
{
    if (m_result && m_valueRead[size_t(at)] != m_record) {
        m_values[at] = m_result->value(at);
        m_valueRead[size_t(at)] = m_record;
    }
    return m_values.at(at);
}

const QString &ListRow::cell(int column) const
{
    if (m_cellMade[size_t(column)] != m_record) {
        const QByteArrayView text = m_utf8[size_t(column)];
        m_cells[column] = QString::fromUtf8(text.data(), text.size());
        m_cellMade[size_t(column)] = m_record;
    }
    return m_cells.at(column);
}

QDate ListRow::day(int column) const
{
    if (column < 0 || size_t(column) >= m_dayFor.size() || m_dayFor[size_t(column)] != m_record)
        return {};
    if (m_dayRead[size_t(column)] != m_record) {
        m_days[size_t(column)] = cellDay(m_dayText[size_t(column)]);
        m_dayRead[size_t(column)] = m_record;
    }
    return m_days[size_t(column)];
}

bool ListRow::dayOnOrBefore(int column, const QDate &last) const
{
    const QDate stored = day(column);
    return stored.isValid() && stored <= last;
}

bool ListRow::dayAndTime(int column, QDate &day, QTime &time) const
{
    const int at = m_at.value(column, -1);
    QByteArrayView stored;
    if (at >= 0 && m_result && m_result->storedText(at, &stored)
        && readStoredDayAndTime(stored, day, time))
        return true;
    return readDayAndTime(value(column), day, time);
}

// Reads the records of one statement into list rows. The stored columns are looked up
// once, and each cell is written straight into the rows, where the rules find it again:
// a row costs no allocation beyond its texts.
class RowReader
{
public:
    RowReader(RecordSet &result, const ListColumns &columns, const RowRules &rules)
        : m_result(result), m_columns(columns), m_rules(rules)
    {
        m_storedValues = result.readsStoredValues();
        const ColumnList record = result.columns();
        const int count = int(columns.size());
        m_row.m_result = &result;
        m_row.m_values.resize(record.count());
        m_row.m_valueRead.assign(size_t(record.count()), 0);
        m_row.m_at.fill(-1, count);
        m_row.m_cells.resize(count);
        m_row.m_cellMade.assign(size_t(count), 0);
        m_row.m_utf8.resize(size_t(count));
        m_row.m_dayText.resize(size_t(count));
        m_row.m_dayFor.assign(size_t(count), 0);
        m_row.m_days.resize(size_t(count));
        m_row.m_dayRead.assign(size_t(count), 0);
        m_forms.resize(size_t(count));
        m_absent.resize(size_t(count));
        m_made.resize(size_t(count));
        m_sources.resize(size_t(count));
        for (int k = 1; k < count; ++k) {
            const ListColumn &column = columns.at(k);
            m_forms[size_t(k)] = {column.kind, column.suffix.toUtf8(), rules.search};
            m_absent[size_t(k)] = absentCell(column).toUtf8();
            if (!column.field.isEmpty() && column.kind != CellKind::Computed)
                m_row.m_at[k] = record.indexOf(column.field);
        }
        m_texts.resize(size_t(record.count()));
        m_isText.assign(size_t(record.count()), kOther);
        if (rules.kept) {
            m_keptRow.count = record.count();
            m_keptRow.texts = m_texts.data();
            m_keptRow.kinds = m_isText.data();
            m_keptRow.value = [](const void *context, int at) -> const QVariant & {
                return static_cast<const ListRow *>(context)->valueAt(at);
            };
            m_keptRow.context = &m_row;
        }
        // The stored columns a row's cells or kept values read, asked for at once.
        std::vector<char> read(size_t(record.count()), rules.kept ? 1 : 0);
        for (int k = 1; k < count; ++k)
            if (m_row.m_at.at(k) >= 0)
                read[size_t(m_row.m_at.at(k))] = 1;
        for (int at = 0; at < record.count(); ++at)
            if (read[size_t(at)])
                m_readColumns.push_back(at);
        if (!rules.search)
            for (int k = 0; k < count; ++k)
                if (columns.at(k).sum != ColumnSum::None)
                    m_summed << k;
        m_sums.resize(count);
        m_words.fill(0, count);
        // Columns the rows lack side by side, each an empty cell on every row: the member
        // list lacks most of those of the other member kinds.
        m_emptyRun.assign(size_t(count) + 1, 0);
        for (int k = count - 1; k >= 1; --k)
            if (m_row.m_at.at(k) < 0 && m_absent.at(size_t(k)).isEmpty()
                && columns.at(k).kind != CellKind::Computed
                && columns.at(k).sum == ColumnSum::None)
                m_emptyRun[size_t(k)] = m_emptyRun[size_t(k) + 1] + 1;
    }

    ReadRows read()
    {
        const int count = int(m_columns.size());
        const bool ranked = m_rules.rankedBy > 0 && m_rules.rankedBy < count;
        // A ranking reads its rows first without the running number and numbers them in
        // rank order after.
        CompactRows rows(qMax(1, count + (m_rules.kept ? 1 : 0) - (ranked ? 1 : 0)));
        std::vector<std::optional<double>> keys;
        QVector<QRgb> colours; // by row, set on the rows at the end
        int number = 0;
        while (m_result.next()) {
            ++m_row.m_record;
            readStoredTexts();
            if (m_rules.numberEveryRecord)
                ++number;
            if (m_rules.listed && !m_rules.listed(m_row))
                continue;
            if (!m_rules.numberEveryRecord)
                ++number;
            if (ranked)
                keys.push_back(rankKey());
            else
                rows.addNumberCell(number);
            for (int k = 1; k < count;) {
                if (const int empty = m_emptyRun[size_t(k)]) {
                    rows.addEmptyCells(empty);
                    k += empty;
                    continue;
                }
                writeCell(rows, k++);
            }
            for (const int k : m_summed)
                addToSum(k);
            if (m_rules.kept) {
                m_rules.kept->encodeInto(m_hidden, m_keptRow);
                rows.addUtf8Cell(m_hidden);
            }
            if (m_rules.colour)
                colours.push_back(m_rules.colour(m_row));
            if (m_rules.tally)
                m_rules.tally(m_row);
        }
        for (const int k : m_summed)
            flushShortWholes(k);
        if (m_rules.colour)
            rows.setRowColours(std::move(colours));
        return {ranked ? inRankOrder(rows, keys) : std::move(rows), m_sums};
    }

private:
    // The cell of list column k on this record, added to the rows: cellText of its stored
    // text, or of the value read where it has none.
    void writeCell(CompactRows &rows, int k)
    {
        const ListColumn &column = m_columns.at(k);
        if (column.kind == CellKind::Computed) {
            putCell(rows, k, m_rules.computed ? m_rules.computed(m_row, k) : QString());
            return;
        }
        const int at = m_row.m_at.at(k);
        if (at < 0) {
            // The same cell on every row, made once.
            setView(k, rows.addUtf8Cell(m_absent.at(size_t(k))));
            return;
        }
        if (column.kind == CellKind::Own) {
            putCell(rows, k, column.own ? column.own(m_row.valueAt(at)) : QString());
            return;
        }
        QByteArrayView text;
        if (m_isText[size_t(at)] == kText) {
            text = m_texts[size_t(at)];
        } else if (m_isText[size_t(at)] == kNull || m_row.valueAt(at).isNull()) {
            // No value: the cell of a column the rows lack, made without its value.
            setView(k, rows.addUtf8Cell(m_absent.at(size_t(k))));
            setDayText(k, {});
            return;
        } else {
            m_sources[size_t(k)] = cellSourceOf(m_row.valueAt(at));
            text = m_sources[size_t(k)];
        }
        setDayText(k, text);
        setView(k, rows.addUtf8Cell(cellText(m_forms[size_t(k)], text, m_made[size_t(k)])));
    }

    void setDayText(int k, QByteArrayView text)
    {
        if (m_forms[size_t(k)].kind != CellKind::Day)
            return;
        m_row.m_dayText[size_t(k)] = text;
        m_row.m_dayFor[size_t(k)] = m_row.m_record;
    }

    // A cell made as a text.
    void putCell(CompactRows &rows, int k, const QString &cell)
    {
        m_row.m_cells[k] = cell;
        m_row.m_cellMade[size_t(k)] = m_row.m_record;
        setView(k, rows.addCell(cell));
    }

    // Where the cell of list column k on this record is kept.
    void setView(int k, QByteArrayView cell) { m_row.m_utf8[size_t(k)] = cell; }

    // The stored texts of the record's columns that a row reads, in one call. Rows read
    // through the driver, as a server's may be, have none.
    void readStoredTexts()
    {
        if (!m_storedValues || m_readColumns.empty())
            return;
        m_result.storedTexts(m_readColumns.data(), int(m_readColumns.size()), m_texts.data(),
                             m_isText.data());
    }

    // storedCount of the ranked column. A counter the program saved is plain: it reads as
    // the number its digits give, the one whose plain form they are.
    std::optional<double> rankKey()
    {
        const int at = m_row.m_at.at(m_rules.rankedBy);
        if (at >= 0 && m_isText[size_t(at)] == kText) {
            const QByteArrayView stored = m_texts[size_t(at)];
            double number = 0;
            const auto read = std::from_chars(stored.data(), stored.data() + stored.size(),
                                              number);
            if (isPlainNumber(QLatin1StringView(stored.data(), stored.size()))
                && read.ec == std::errc() && read.ptr == stored.data() + stored.size()
                && FitsPlainNumber(number))
                return number;
        }
        return storedCount(m_row.value(m_rules.rankedBy));
    }

    void addToSum(int k)
    {
        ExactSum &sum = m_sums[k];
        const ColumnSum what = m_columns.at(k).sum;
        if (what == ColumnSum::Cells) {
            sum.addUtf8(m_row.m_utf8[size_t(k)]);
            return;
        }
        // A column the rows lack adds nothing, as its cells show nothing.
        const int at = m_row.m_at.at(k);
        if (at < 0)
            return;
        // The stored value as text: as stored where it is text, else as it reads.
        const bool asStored = m_isText[size_t(at)] == kText;
        const QByteArrayView stored = asStored ? m_texts[size_t(at)] : QByteArrayView();
        QString read;
        if (asStored && addShortWhole(k, stored))
            return;
        if (!asStored) {
            if (m_isText[size_t(at)] == kNull || m_row.valueAt(at).isNull())
                return; // no value adds nothing
            read = m_row.valueAt(at).toString();
        }
        // What the word holds goes first: the rounding below is of the whole sum.
        flushShortWholes(k);
        if (asStored)
            sum.addUtf8(stored);
        else
            sum.add(read);
        // A whole amount leaves the sum whole: only a fraction needs the rounding.
        if (what == ColumnSum::StoredWholeAtEachRow
            && !(asStored ? isWholeAmount(stored) : isWholeAmount(read))) {
            const QString whole = sum.rounded();
            sum = ExactSum();
            sum.add(whole);
        }
    }

    // A plain whole amount of up to 15 digits, as most are, is added to a word of its
    // column's, not to the exact sum: the year's receivables add two amounts on each of
    // 100,000 rows. The exact sum takes the word before any other text, and at the end.
    bool addShortWhole(int k, QByteArrayView text)
    {
        qint64 value = 0;
        if (!readShortWhole(text, value))
            return false;
        qint64 &word = m_words[k];
        word += value;
        // Far from the word's end: each adds less than 10^15.
        if (word > kWordFull || word < -kWordFull)
            flushShortWholes(k);
        return true;
    }

    void flushShortWholes(int k)
    {
        qint64 &word = m_words[k];
        if (word == 0)
            return;
        m_sums[k].addUtf8(QByteArray::number(word));
        word = 0;
    }

    // The rows read, largest count first, numbered in that order.
    static CompactRows inRankOrder(const CompactRows &read,
                                   const std::vector<std::optional<double>> &keys)
    {
        std::vector<int> order(size_t(read.rowCount()));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
            const std::optional<double> &x = keys[size_t(a)];
            const std::optional<double> &y = keys[size_t(b)];
            return x && (!y || *x > *y);
        });
        const int cells = read.columnCount();
        CompactRows rows(cells + 1);
        int number = 0;
        for (const int i : order) {
            rows.addNumberCell(++number);
            for (int k = 0; k < cells; ++k)
                rows.addUtf8Cell(read.cellUtf8(i, k));
        }
        return rows;
    }

    RecordSet &m_result;
    const ListColumns &m_columns;
    const RowRules &m_rules;
    ListRow m_row;
    QVector<int> m_summed; // the list columns that add up
    QVector<ExactSum> m_sums;
    QVector<qint64> m_words; // by list column: short whole amounts added, not yet in m_sums
    static constexpr qint64 kWordFull = qint64(1) << 60;
    std::vector<CellForm> m_forms;     // by list column
    std::vector<QByteArray> m_absent;  // by list column: the cell of a column the rows lack
    std::vector<QByteArray> m_made;    // by list column: a cell's text made anew
    std::vector<QByteArray> m_sources; // by list column: the text of a value read
    KeptValues::StoredRow m_keptRow;
    QByteArray m_hidden;
    // By stored column: its text in this record and whether it is text, a NULL or another.
    static constexpr char kOther = KeptValues::kReadValue;
    static constexpr char kText = KeptValues::kStoredText;
    static constexpr char kNull = KeptValues::kStoredNull;
    std::vector<QByteArrayView> m_texts;
    std::vector<char> m_isText;
    std::vector<int> m_readColumns; // the stored columns each row reads
    std::vector<int> m_emptyRun; // by list column: how many empty absent ones start there
    bool m_storedValues = false; // the rows are read from the database's own values
};

ReadRows readListRows(RecordSet &result, const ListColumns &columns, const RowRules &rules)
{
    return RowReader(result, columns, rules).read();
}
