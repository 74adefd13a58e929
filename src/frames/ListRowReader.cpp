#include "frames/ListRowReader.h"

#include "base/TextValues.h"
#include "data/RecordSet.h"
#include "data/SqlValues.h"
#include "ui/KeptValues.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

namespace {

const QVariant kNoValue;

char16_t unitAt(const QString &text, qsizetype i)
{
    return text.at(i).unicode();
}

char16_t unitAt(QByteArrayView text, qsizetype i)
{
    return static_cast<unsigned char>(text.at(i));
}

// Digits alone, with a sign at most: an amount that adds no fraction to a sum.
template <typename Text>
bool isWholeAmount(const Text &text)
{
    if (text.isEmpty())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = unitAt(text, i);
        if (!(c >= u'0' && c <= u'9') && !(i == 0 && c == u'-'))
            return false;
    }
    return true;
}

// An absent column's cells stay empty, but a last time absent was never.
QString absentCell(const ListColumn &column)
{
    return column.kind == CellKind::LastTime ? lastTimeCell(QVariant()) : QString();
}

QString timeCell(const QVariant &value)
{
    QDate day;
    QTime time;
    if (!readDayAndTime(value, day, time))
        return {};
    return formatHhMmSs(time.isValid() ? time : QTime(0, 0));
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
    if (m_cellMade[size_t(column)] != m_record && m_utf8Made[size_t(column)] == m_record) {
        const QByteArrayView text = m_utf8[size_t(column)];
        m_cells[column] = QString::fromUtf8(text.data(), text.size());
        m_cellMade[size_t(column)] = m_record;
    }
    return m_cells.at(column);
}

QDate ListRow::day(int column) const
{
    if (column < 0 || size_t(column) >= m_days.size())
        return {};
    if (m_dayStored[size_t(column)] == m_record) {
        QTime time;
        QDate &day = m_days[size_t(column)];
        if (!readStoredDayAndTime(m_dayText[size_t(column)], day, time))
            day = QDate();
        m_dayStored[size_t(column)] = 0;
    }
    return m_days[size_t(column)];
}

bool ListRow::dayOnOrBefore(int column, const QDate &last) const
{
    if (column >= 0 && size_t(column) < m_days.size()
        && m_dayStored[size_t(column)] == m_record) {
        if (last != m_lastDay || m_lastDayText.isNull()) {
            m_lastDay = last;
            // A stored day of the form is valid, of the years 1 to 9999: its digits in that
            // order compare as the days do.
            m_lastDayText = last.isValid() && last.year() >= 1 && last.year() <= 9999
                                ? last.toString(QStringLiteral("yyyy-MM-dd")).toLatin1()
                                : QByteArray("");
        }
        if (m_lastDayText.size() == 10)
            return memcmp(m_dayText[size_t(column)].data(), m_lastDayText.constData(), 10) <= 0;
    }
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
        result.readStoredValues();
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
        m_row.m_utf8Made.assign(size_t(count), 0);
        m_row.m_days.resize(size_t(count));
        m_row.m_dayStored.assign(size_t(count), 0);
        m_row.m_dayText.resize(size_t(count));
        m_bytes.resize(size_t(count));
        m_kinds.resize(size_t(count), CellKind::Text);
        for (int k = 0; k < count; ++k)
            m_kinds[size_t(k)] = columns.at(k).kind;
        m_suffixes.resize(count);
        m_absent.resize(count);
        for (int k = 1; k < count; ++k) {
            const ListColumn &column = columns.at(k);
            m_suffixes[k] = column.suffix.toUtf8();
            m_absent[k] = absentCell(column).toUtf8();
            if (column.field.isEmpty() || column.kind == CellKind::Computed)
                continue;
            m_row.m_at[k] = record.indexOf(column.field);
        }
        if (rules.kept) {
            m_keptMade.assign(size_t(record.count()), 0);
            m_keptRow.count = record.count();
            m_keptRow.value = [](const void *context, int at) -> const QVariant & {
                return static_cast<const ListRow *>(context)->valueAt(at);
            };
            m_keptRow.context = &m_row;
            for (int at = 0; at < record.count(); ++at) {
                const int k = rules.kept->madeCell(at);
                // Only a cell made from this very column gives its text back.
                if (k > 0 && k < count && m_row.m_at.at(k) == at)
                    m_madeCells.push_back({at, k});
            }
        }
        m_madeAs.assign(size_t(count), 0);
        m_madeFor.assign(size_t(count), 0);
        m_texts.resize(size_t(record.count()));
        m_isText.assign(size_t(record.count()), kOther);
        m_keptRow.texts = m_texts.data();
        m_keptRow.kinds = m_isText.data();
        m_keptRow.made = m_keptMade.data();
        // The stored columns a row's cells or kept values read, asked for at once.
        std::vector<char> read(size_t(record.count()), rules.kept ? 1 : 0);
        for (int k = 1; k < count; ++k)
            if (m_row.m_at.at(k) >= 0)
                read[size_t(m_row.m_at.at(k))] = 1;
        for (int at = 0; at < record.count(); ++at)
            if (read[size_t(at)])
                m_readColumns.push_back(at);
        m_shortSum.assign(size_t(count), 0);
        m_shortSummedFor.assign(size_t(count), 0);
        if (!rules.search)
            for (int k = 0; k < count; ++k) {
                const ListColumn &column = columns.at(k);
                if (column.sum == ColumnSum::None)
                    continue;
                m_summed << k;
                // A whole amount's cell reads its digits: it adds them to the sum as well.
                m_shortSum[size_t(k)] =
                    (column.sum == ColumnSum::Stored
                     || column.sum == ColumnSum::StoredWholeAtEachRow)
                    && (column.kind == CellKind::Whole || column.kind == CellKind::Grouped);
            }
        m_sums.resize(count);
        m_words.fill(0, count);
        // A list that no rule of the window's looks at takes its cells straight from the
        // stored values, without keeping the row's values.
        m_direct = !rules.listed && !rules.computed && !rules.colour && !rules.tally
                   && !rules.kept && m_summed.isEmpty()
                   && !(rules.rankedBy > 0 && rules.rankedBy < count);
        // Columns the rows lack side by side, each an empty cell on every row: the member
        // list lacks most of those of the other member kinds.
        m_emptyRun.assign(size_t(count) + 1, 0);
        for (int k = count - 1; k >= 1; --k)
            if (m_row.m_at.at(k) < 0 && m_absent.at(k).isEmpty()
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
        std::vector<QRgb> colours; // by row, set on the rows at the end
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
            if (m_direct)
                continue;
            for (const int k : m_summed)
                if (m_shortSummedFor[size_t(k)] != m_row.m_record)
                    addToSum(k);
            if (m_rules.kept) {
                for (const auto &[at, k] : m_madeCells)
                    m_keptMade[size_t(at)] =
                        m_madeFor[size_t(k)] == m_row.m_record ? m_madeAs[size_t(k)] : 0;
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
            rows.setRowColours(QVector<QRgb>(colours.begin(), colours.end()));
        return {ranked ? inRankOrder(rows, keys) : std::move(rows), m_sums};
    }

private:
    // The cell of list column k on this record, added to the rows. Most are a stored text
    // of the program's own forms, most of those shown as they stand.
    void writeCell(CompactRows &rows, int k)
    {
        const int at = m_row.m_at.at(k);
        if (at >= 0 && m_isText[size_t(at)] == kText) {
            const CellKind kind = m_kinds[size_t(k)];
            const QByteArrayView stored = m_texts[size_t(at)];
            if (kind == CellKind::Text) {
                setView(k, rows.addUtf8Cell(stored));
                return;
            }
            if (writeStoredCell(rows, k, kind, stored))
                return;
        }
        writeOtherCell(rows, k);
    }

    // Any other cell: computed, of a column the rows lack, or made from the value read.
    Q_NEVER_INLINE void writeOtherCell(CompactRows &rows, int k)
    {
        const ListColumn &column = m_columns.at(k);
        const CellKind kind = column.kind;
        if (kind == CellKind::Computed) {
            putCell(rows, k, m_rules.computed ? m_rules.computed(m_row, k) : QString());
            return;
        }
        const int at = m_row.m_at.at(k);
        if (at < 0) {
            // The same cell on every row, made once.
            setView(k, rows.addUtf8Cell(m_absent.at(k)));
            return;
        }
        // A stored null is an empty cell for most kinds, made without its value.
        if (m_isText[size_t(at)] == kNull && kind != CellKind::LastTime
            && kind != CellKind::Own) {
            setView(k, rows.addUtf8Cell({}));
            m_row.m_days[size_t(k)] = QDate();
            return;
        }
        QVariant read;
        const QVariant &value = m_direct ? (read = m_result.value(at)) : m_row.valueAt(at);
        if (!writeCapitals(rows, k, column, value))
            putCell(rows, k, cellOf(k, column, value));
    }

    // A cell made as a text.
    void putCell(CompactRows &rows, int k, const QString &cell)
    {
        m_row.m_cells[k] = cell;
        m_row.m_cellMade[size_t(k)] = m_row.m_record;
        setView(k, rows.addCell(cell));
    }

    // Where the cell of list column k on this record is kept.
    void setView(int k, QByteArrayView cell)
    {
        m_row.m_utf8[size_t(k)] = cell;
        m_row.m_utf8Made[size_t(k)] = m_row.m_record;
    }

    // Where a cell of size bytes made anew is written: in place in the rows where they give
    // room, else in the column's own bytes, to be added from there by addMade.
    char *madeSpace(CompactRows &rows, int k, qsizetype size, bool &inPlace)
    {
        if (char *room = rows.cellRoom(size)) {
            inPlace = true;
            return room;
        }
        inPlace = false;
        QByteArray &bytes = m_bytes[size_t(k)];
        bytes.resize(size);
        return bytes.data();
    }

    void addMade(CompactRows &rows, int k, bool inPlace, const char *out, qsizetype size)
    {
        setView(k, inPlace ? rows.endCell(size) : rows.addUtf8Cell(QByteArrayView(out, size)));
    }

    // The capitals of a text read, as a server gives it, written as UTF-8 where it is
    // ASCII alone, by the same rule as a stored text's; false for any other.
    bool writeCapitals(CompactRows &rows, int k, const ListColumn &column, const QVariant &value)
    {
        if (column.kind != CellKind::UpperInFill || m_rules.search
            || value.metaType().id() != QMetaType::QString)
            return false;
        const QString &text = *static_cast<const QString *>(value.constData());
        const qsizetype size = text.size();
        bool inPlace = false;
        char *out = madeSpace(rows, k, size, inPlace);
        for (qsizetype i = 0; i < size; ++i) {
            const char16_t c = text.at(i).unicode();
            // The cell begun is left unended: it is not kept.
            if (c >= 0x80)
                return false;
            out[i] = c >= u'a' && c <= u'z' ? char(c - u'a' + u'A') : char(c);
        }
        addMade(rows, k, inPlace, out, size);
        return true;
    }

    // The stored text of a column of this record. Rows read through the driver, as a
    // server's, have none.
    bool storedText(int at, QByteArrayView *text) const
    {
        *text = m_texts[size_t(at)];
        return m_isText[size_t(at)] == kText;
    }

    // The stored texts of the record's columns that a row reads, in one call.
    void readStoredTexts()
    {
        if (!m_storedValues || m_readColumns.empty())
            return;
        m_result.storedTexts(m_readColumns.data(), int(m_readColumns.size()), m_texts.data(),
                             m_isText.data());
    }

    // Whether the column of this record holds no value at all, as stored.
    bool storedNull(int at) const { return m_isText[size_t(at)] == kNull; }

    // storedCount of the ranked column. A counter the program saved is plain: it reads as
    // the number its digits give, the one whose plain form they are.
    std::optional<double> rankKey()
    {
        const int at = m_row.m_at.at(m_rules.rankedBy);
        QByteArrayView stored;
        if (at >= 0 && storedText(at, &stored)
            && isPlainNumber(QLatin1StringView(stored.data(), stored.size()))) {
            double number = 0;
            const auto read = std::from_chars(stored.data(), stored.data() + stored.size(),
                                              number);
            if (read.ec == std::errc() && read.ptr == stored.data() + stored.size()
                && FitsPlainNumber(number))
                return number;
        }
        return storedCount(m_row.value(m_rules.rankedBy));
    }

    // The cell of list column k on this record gives back its stored text.
    void madeAs(int k, char form)
    {
        m_madeAs[size_t(k)] = form;
        m_madeFor[size_t(k)] = m_row.m_record;
    }

    // The cell of a valid stored day of a year before 1000, with its time or not.
    static QString earlyDayCell(QByteArrayView stored, bool withTime)
    {
        QDate day;
        QTime time;
        readStoredDayAndTime(stored, day, time);
        return withTime ? formatDdMmmYyyyHhMm(day, time) : formatDdMmmYyyy(day);
    }

    // A plain whole amount of 1 to 15 digits, as most are, read in the pass that checks
    // it: no leading zero and no "-0".
    static bool readShortWhole(QByteArrayView text, qint64 &value)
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

    // The cell of a value stored as text in the program's own forms, written from its
    // UTF-8 as cellOf makes it from the value; false for any other, which cellOf makes,
    // and then no cell is added.
    bool writeStoredCell(CompactRows &rows, int k, CellKind kind, QByteArrayView stored)
    {
        bool inPlace = false;
        switch (kind) {
        case CellKind::Text:
            setView(k, rows.addUtf8Cell(stored));
            return true;
        case CellKind::Trimmed:
            while (!stored.isEmpty() && stored.front() == ' ')
                stored = stored.sliced(1);
            while (!stored.isEmpty() && stored.back() == ' ')
                stored.chop(1);
            setView(k, rows.addUtf8Cell(stored));
            return true;
        case CellKind::UpperInFill: {
            if (m_rules.search) {
                setView(k, rows.addUtf8Cell(stored));
                return true;
            }
            // Capitals of ASCII letters are the same by every rule; other texts go through
            // the full case mapping.
            const qsizetype size = stored.size();
            char *out = madeSpace(rows, k, size, inPlace);
            for (qsizetype i = 0; i < size; ++i) {
                const char c = stored.data()[i];
                if (static_cast<unsigned char>(c) >= 0x80)
                    return false;
                out[i] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
            }
            addMade(rows, k, inPlace, out, size);
            return true;
        }
        case CellKind::Plain:
        case CellKind::Count:
            // A number the program saved is plain already: its text is its cell.
            if (!isPlainNumber(QLatin1StringView(stored.data(), stored.size())))
                return false;
            if (kind == CellKind::Plain || m_suffixes.at(k).isEmpty()) {
                setView(k, rows.addUtf8Cell(stored));
            } else {
                const QByteArrayView parts[2] = {stored, m_suffixes.at(k)};
                setView(k, rows.addJoinedUtf8Cell(parts, 2));
            }
            return true;
        case CellKind::Day: {
            if (!isStoredDayAndTime(stored))
                return false;
            // The digits of a valid day in the stored form are its cell's, turned round.
            m_row.m_dayStored[size_t(k)] = m_row.m_record;
            m_row.m_dayText[size_t(k)] = stored;
            if (memcmp(stored.data() + 10, " 00:00:00", 9) == 0)
                madeAs(k, KeptValues::kMidnight);
            const char *in = stored.data();
            const char text[10] = {in[8], in[9], '-', in[5], in[6], '-',
                                   in[0], in[1], in[2], in[3]};
            setView(k, rows.addUtf8Cell(QByteArrayView(text, sizeof text)));
            return true;
        }
        case CellKind::DayMonthName: {
            if (!isStoredDayAndTime(stored))
                return false;
            if (stored.at(0) == '0') {
                putCell(rows, k, earlyDayCell(stored, false));
                return true;
            }
            // The stored digits of a day of the years 1000 to 9999, the month by its name.
            const char *in = stored.data();
            const char *month = monthAbbreviation((in[5] - '0') * 10 + (in[6] - '0'));
            const char text[11] = {in[8], in[9], '-', month[0], month[1], month[2], '-',
                                   in[0], in[1], in[2], in[3]};
            setView(k, rows.addUtf8Cell(QByteArrayView(text, sizeof text)));
            return true;
        }
        case CellKind::Time:
            if (!isStoredDayAndTime(stored))
                return false;
            // A valid stored moment's time is its cell, as it stands.
            setView(k, rows.addUtf8Cell(stored.sliced(11, 8)));
            return true;
        case CellKind::LastTime: {
            // Checked without making the day and time, which only a year before 1000 needs.
            if (!isStoredDayAndTime(stored))
                return false;
            // A valid moment of the years 1000 to 9999 in the stored form: its cell's digits
            // are the stored ones, the month by its name.
            if (stored.at(0) == '0') {
                putCell(rows, k, earlyDayCell(stored, true));
                return true;
            }
            const char *in = stored.data();
            const char *month = monthAbbreviation((in[5] - '0') * 10 + (in[6] - '0'));
            const char text[18] = {in[8], in[9], '-', month[0], month[1], month[2], '-',
                                   in[0], in[1], in[2], in[3], ' ', ' ', in[11], in[12],
                                   ':', in[14], in[15]};
            setView(k, rows.addUtf8Cell(QByteArrayView(text, sizeof text)));
            return true;
        }
        case CellKind::Whole:
        case CellKind::Grouped: {
            // A whole amount the program saved is its own nearest whole number.
            qint64 value = 0;
            const bool isShort = readShortWhole(stored, value);
            if (!isShort && !isPlainWholeNumber(QLatin1StringView(stored.data(), stored.size())))
                return false;
            if (isShort && m_shortSum[size_t(k)]) {
                addToWord(k, value);
                m_shortSummedFor[size_t(k)] = m_row.m_record;
            }
            if (kind == CellKind::Whole) {
                setView(k, rows.addUtf8Cell(stored));
                return true;
            }
            // Plain, it has no leading zeros and no "-0": its digits are grouped as they
            // stand, and come back without the commas.
            madeAs(k, KeptValues::kGrouped);
            const bool negative = stored.front() == '-';
            const QByteArrayView digits = stored.sliced(negative ? 1 : 0);
            const qsizetype size =
                (negative ? 1 : 0) + digits.size() + (digits.size() - 1) / 3;
            char *out = madeSpace(rows, k, size, inPlace);
            char *write = out;
            if (negative)
                *write++ = '-';
            for (qsizetype i = 0; i < digits.size(); ++i) {
                if (i > 0 && (digits.size() - i) % 3 == 0)
                    *write++ = ',';
                *write++ = digits.data()[i];
            }
            addMade(rows, k, inPlace, out, size);
            return true;
        }
        case CellKind::Own:
        case CellKind::Computed:
            break;
        }
        return false;
    }

    QString cellOf(int k, const ListColumn &column, const QVariant &value)
    {
        if (value.isNull()) {
            m_row.m_days[size_t(k)] = QDate();
            switch (column.kind) {
            case CellKind::LastTime:
                return lastTimeCell(value);
            case CellKind::Own:
                return column.own ? column.own(value) : QString();
            default:
                return {};
            }
        }
        switch (column.kind) {
        case CellKind::Text:
            return value.toString();
        case CellKind::Trimmed:
            return TrimBlanks(value.toString());
        case CellKind::UpperInFill:
            return m_rules.search ? value.toString() : value.toString().toUpper();
        case CellKind::Day:
            m_row.m_days[size_t(k)] = readDate(value);
            return formatDdMmYyyy(m_row.m_days[size_t(k)]);
        case CellKind::DayMonthName: {
            const QDate day = readDate(value);
            return day.isValid() ? formatDdMmmYyyy(day) : QString();
        }
        case CellKind::Time:
            return timeCell(value);
        case CellKind::Plain:
            return PlainNumberOf(value.toString());
        case CellKind::Whole:
            return PlainNumber(std::nearbyint(Val(value.toString())));
        case CellKind::Grouped:
            return groupedAmountText(value.toString(), QLatin1Char(','));
        case CellKind::Count:
            return countCell(value, column.suffix);
        case CellKind::LastTime:
            return lastTimeCell(value);
        case CellKind::Own:
            return column.own ? column.own(value) : QString();
        case CellKind::Computed:
            break;
        }
        return {};
    }

    void addToSum(int k)
    {
        ExactSum &sum = m_sums[k];
        const ColumnSum what = m_columns.at(k).sum;
        if (what == ColumnSum::None)
            return;
        if (what == ColumnSum::Cells) {
            if (m_row.m_cellMade[size_t(k)] == m_row.m_record)
                sum.add(m_row.m_cells.at(k));
            else
                sum.addUtf8(m_row.m_utf8[size_t(k)]);
            return;
        }
        // The stored value as text: as stored where it is text, else as it reads.
        const int at = m_row.m_at.at(k);
        QByteArrayView stored;
        QString read;
        const bool asStored = at >= 0 && storedText(at, &stored);
        if (asStored && addShortWhole(k, stored))
            return;
        if (!asStored) {
            // No value adds nothing.
            if (storedNull(at))
                return;
            const QVariant &value = m_row.value(k);
            if (value.isNull())
                return;
            read = value.toString();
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

    // A plain whole amount of up to 15 digits, as most are, added to a word of its
    // column's: the exact sum takes the word before any other text, and at the end.
    bool addShortWhole(int k, QByteArrayView text)
    {
        qint64 value = 0;
        if (!readShortWhole(text, value))
            return false;
        addToWord(k, value);
        return true;
    }

    void addToWord(int k, qint64 value)
    {
        qint64 &word = m_words[k];
        word += value;
        // Far from the word's end: each adds less than 10^15.
        if (word > kWordFull || word < -kWordFull)
            flushShortWholes(k);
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
    std::vector<char> m_shortSum;     // by list column: its cell adds a short whole amount
    std::vector<int> m_shortSummedFor; // the record whose amount its cell added
    static constexpr qint64 kWordFull = qint64(1) << 60;
    std::vector<QByteArray> m_bytes; // by list column: a cell's text made anew
    std::vector<CellKind> m_kinds;   // by list column
    QVector<QByteArray> m_suffixes;  // by list column, UTF-8
    QVector<QByteArray> m_absent;    // by list column: the cell of a column the rows lack
    // The record's stored values as the hidden cell keeps them: the texts and their kinds
    // as read, and the form each made cell gives its text back in.
    KeptValues::StoredRow m_keptRow;
    std::vector<char> m_keptMade; // by stored column
    // Each stored column whose cell of this list, KeptValues::madeCell, gives its text back.
    std::vector<std::pair<int, int>> m_madeCells;
    std::vector<char> m_madeAs;   // by list column: the form its cell gives its text back in
    std::vector<int> m_madeFor;   // the record it did for
    QByteArray m_hidden;
    // By stored column: its text in this record, whether it is text (or null), and the
    // record read.
    static constexpr char kOther = KeptValues::kReadValue;
    static constexpr char kText = KeptValues::kStoredText;
    static constexpr char kNull = KeptValues::kStoredNull;
    std::vector<QByteArrayView> m_texts;
    std::vector<char> m_isText;
    std::vector<int> m_readColumns; // the stored columns each row reads
    bool m_direct = false;
    std::vector<int> m_emptyRun; // by list column: how many empty absent ones start there
    bool m_storedValues = false; // the rows are read from SQLite's own values
};

ReadRows readListRows(RecordSet &result, const ListColumns &columns, const RowRules &rules)
{
    return RowReader(result, columns, rules).read();
}
