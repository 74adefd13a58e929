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
const QVariant kNullText{QMetaType::fromType<QString>()}; // a stored NULL, as it reads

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
// once, and each row's values, cells and buffers are reused for the next row, so that a
// row costs no allocation beyond its texts.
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
            m_kept.resize(size_t(record.count()));
            for (int at = 0; at < record.count(); ++at) {
                const int k = rules.kept->madeCell(at);
                // Only a cell made from this very column gives its text back.
                m_madeCell.push_back(k > 0 && k < count && m_row.m_at.at(k) == at ? k : -1);
            }
        }
        m_madeAs.assign(size_t(count), 0);
        m_madeFor.assign(size_t(count), 0);
        m_texts.resize(size_t(record.count()));
        m_isText.assign(size_t(record.count()), 0);
        m_textRead.assign(size_t(record.count()), 0);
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
        // A list that no rule of the window's looks at takes its cells straight from the
        // stored values, without keeping the row's values.
        m_direct = !rules.listed && !rules.computed && !rules.colour && !rules.tally
                   && !rules.kept && m_summed.isEmpty()
                   && !(rules.rankedBy > 0 && rules.rankedBy < count);
        // Columns the rows lack side by side, each an empty cell on every row: the member
        // list lacks most of those of the other member kinds.
        m_emptyRun.assign(size_t(count) + 1, 0);
        for (int k = count - 1; k >= 1; --k)
            if (m_row.m_at.at(k) < 0 && m_absent.at(k).isEmpty())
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
            if (m_direct) {
                rows.addNumberCell(++number);
                for (int k = 1; k < count;) {
                    if (const int empty = m_emptyRun[size_t(k)]) {
                        rows.addEmptyCells(empty);
                        k += empty;
                        continue;
                    }
                    addDirectCell(rows, k++);
                }
                continue;
            }
            if (m_rules.numberEveryRecord)
                ++number;
            if (m_rules.listed && !m_rules.listed(m_row))
                continue;
            if (!m_rules.numberEveryRecord)
                ++number;
            makeCells();
            if (ranked)
                keys.push_back(rankKey());
            else
                rows.addNumberCell(number);
            for (int k = 1; k < count; ++k)
                addMadeCell(rows, k);
            if (m_rules.kept) {
                for (size_t at = 0; at < m_kept.size(); ++at) {
                    KeptValues::Stored &stored = m_kept[at];
                    stored.value = storedText(int(at), &stored.text) ? nullptr
                                   : storedNull(int(at))                 ? &kNullText
                                                                         : &m_row.valueAt(int(at));
                    const int k = m_madeCell[at];
                    stored.made = k >= 0 && m_madeFor[size_t(k)] == m_row.m_record
                                      ? m_madeAs[size_t(k)]
                                      : 0;
                }
                m_rules.kept->encodeInto(m_hidden, m_kept);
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
    // A cell of a list that keeps no values, made from its stored text where it can be.
    void addDirectCell(CompactRows &rows, int k)
    {
        const ListColumn &column = m_columns.at(k);
        const int at = m_row.m_at.at(k);
        if (at < 0) {
            // The same cell on every row, made once.
            rows.addUtf8Cell(m_absent.at(k));
            return;
        }
        if (makeStoredCell(k, column, at)) {
            addMadeCell(rows, k);
            return;
        }
        // A stored null is an empty cell for most kinds, made without its value.
        if (storedNull(at) && column.kind != CellKind::LastTime && column.kind != CellKind::Own) {
            rows.addUtf8Cell({});
            return;
        }
        const QVariant value = m_result.value(at);
        // No value is an empty cell but for the kinds that say otherwise, made without
        // a text of its own.
        if (value.isNull() && column.kind != CellKind::LastTime && column.kind != CellKind::Own) {
            rows.addUtf8Cell({});
            return;
        }
        rows.addCell(cellOf(k, column, value));
    }

    void addMadeCell(CompactRows &rows, int k) const
    {
        if (m_row.m_cellMade[size_t(k)] == m_row.m_record)
            rows.addCell(m_row.m_cells.at(k));
        else
            rows.addUtf8Cell(m_row.m_utf8[size_t(k)]);
    }

    void makeCells()
    {
        for (int k = 1; k < m_columns.size(); ++k) {
            const ListColumn &column = m_columns.at(k);
            if (column.kind == CellKind::Computed) {
                setCell(k, m_rules.computed ? m_rules.computed(m_row, k) : QString());
                continue;
            }
            const int at = m_row.m_at.at(k);
            if (at < 0) {
                setCell(k, absentCell(column));
                m_row.m_days[size_t(k)] = QDate();
                continue;
            }
            if (makeStoredCell(k, column, at))
                continue;
            // A stored null is an empty cell for most kinds, made without its value.
            if (storedNull(at) && column.kind != CellKind::LastTime
                && column.kind != CellKind::Own) {
                setUtf8Cell(k, {});
                m_row.m_days[size_t(k)] = QDate();
                continue;
            }
            const QVariant &value = m_row.valueAt(at);
            if (!makeCapitalsCell(k, column, value))
                setCell(k, cellOf(k, column, value));
        }
        for (const int k : m_summed)
            addToSum(k);
    }

    // The capitals of a text read, as a server gives it, written as UTF-8 where it is
    // ASCII alone, by the same rule as a stored text's; false for any other.
    bool makeCapitalsCell(int k, const ListColumn &column, const QVariant &value)
    {
        if (column.kind != CellKind::UpperInFill || m_rules.search
            || value.metaType().id() != QMetaType::QString)
            return false;
        const QString &text = *static_cast<const QString *>(value.constData());
        QByteArray &bytes = m_bytes[k];
        bytes.resize(text.size());
        char *out = bytes.data();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text.at(i).unicode();
            if (c >= 0x80)
                return false;
            out[i] = c >= u'a' && c <= u'z' ? char(c - u'a' + u'A') : char(c);
        }
        setUtf8Cell(k, bytes);
        return true;
    }

    // The stored text of a column of this record, asked of SQLite once. Rows read
    // through the driver, as a server's, have none to ask for.
    bool storedText(int at, QByteArrayView *text)
    {
        if (!m_storedValues)
            return false;
        if (m_textRead[size_t(at)] != m_row.m_record) {
            m_textRead[size_t(at)] = m_row.m_record;
            bool null = false;
            m_isText[size_t(at)] = m_result.storedText(at, &m_texts[size_t(at)], &null)
                                       ? kText
                                       : (null ? kNull : kOther);
        }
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
        for (const int at : m_readColumns)
            m_textRead[size_t(at)] = m_row.m_record;
    }

    // Whether storedText found no value at all in the column of this record.
    bool storedNull(int at) const
    {
        return m_storedValues && m_textRead[size_t(at)] == m_row.m_record
               && m_isText[size_t(at)] == kNull;
    }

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

    void setCell(int k, const QString &cell)
    {
        m_row.m_cells[k] = cell;
        m_row.m_cellMade[size_t(k)] = m_row.m_record;
    }

    // The cell of list column k on this record gives back its stored text.
    void madeAs(int k, char form)
    {
        m_madeAs[size_t(k)] = form;
        m_madeFor[size_t(k)] = m_row.m_record;
    }

    void setUtf8Cell(int k, QByteArrayView cell)
    {
        m_row.m_utf8[size_t(k)] = cell;
        m_row.m_utf8Made[size_t(k)] = m_row.m_record;
    }

    // The cell of a value stored as text in the program's own forms, made from its UTF-8
    // as cellOf makes it from the value; false for any other, which cellOf makes.
    bool makeStoredCell(int k, const ListColumn &column, int at)
    {
        QByteArrayView stored;
        if (!storedText(at, &stored))
            return false;
        QByteArray &bytes = m_bytes[size_t(k)];
        QDate day;
        QTime time;
        switch (column.kind) {
        case CellKind::Text:
            setUtf8Cell(k, stored);
            return true;
        case CellKind::Trimmed:
            while (!stored.isEmpty() && stored.front() == ' ')
                stored = stored.sliced(1);
            while (!stored.isEmpty() && stored.back() == ' ')
                stored.chop(1);
            setUtf8Cell(k, stored);
            return true;
        case CellKind::UpperInFill:
            if (m_rules.search) {
                setUtf8Cell(k, stored);
                return true;
            }
            // Capitals of ASCII letters are the same by every rule; other texts go through
            // the full case mapping.
            bytes.resize(stored.size());
            {
                char *out = bytes.data();
                for (qsizetype i = 0; i < stored.size(); ++i) {
                    const char c = stored.data()[i];
                    if (static_cast<unsigned char>(c) >= 0x80)
                        return false;
                    out[i] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
                }
            }
            setUtf8Cell(k, bytes);
            return true;
        case CellKind::Plain:
        case CellKind::Count:
            // A number the program saved is plain already: its text is its cell.
            if (!isPlainNumber(QLatin1StringView(stored.data(), stored.size())))
                return false;
            if (column.kind == CellKind::Plain || m_suffixes.at(k).isEmpty()) {
                setUtf8Cell(k, stored);
            } else {
                const QByteArray &suffix = m_suffixes.at(k);
                bytes.resize(stored.size() + suffix.size());
                memcpy(bytes.data(), stored.data(), size_t(stored.size()));
                memcpy(bytes.data() + stored.size(), suffix.constData(), size_t(suffix.size()));
                setUtf8Cell(k, bytes);
            }
            return true;
        case CellKind::Day:
            if (!isStoredDayAndTime(stored))
                return false;
            // The digits of a valid day in the stored form are its cell's, turned round.
            m_row.m_dayStored[size_t(k)] = m_row.m_record;
            m_row.m_dayText[size_t(k)] = stored;
            if (memcmp(stored.data() + 10, " 00:00:00", 9) == 0)
                madeAs(k, KeptValues::kMidnight);
            bytes.resize(10);
            {
                const char *in = stored.data();
                const char text[10] = {in[8], in[9], '-', in[5], in[6], '-',
                                       in[0], in[1], in[2], in[3]};
                memcpy(bytes.data(), text, sizeof text);
            }
            setUtf8Cell(k, bytes);
            return true;
        case CellKind::DayMonthName:
            if (!isStoredDayAndTime(stored))
                return false;
            if (stored.at(0) == '0') {
                readStoredDayAndTime(stored, day, time);
                setCell(k, formatDdMmmYyyy(day));
                return true;
            }
            // The stored digits of a day of the years 1000 to 9999, the month by its name.
            bytes.resize(11);
            {
                const char *in = stored.data();
                const char *month = monthAbbreviation((in[5] - '0') * 10 + (in[6] - '0'));
                const char text[11] = {in[8], in[9], '-', month[0], month[1], month[2], '-',
                                       in[0], in[1], in[2], in[3]};
                memcpy(bytes.data(), text, sizeof text);
            }
            setUtf8Cell(k, bytes);
            return true;
        case CellKind::Time:
            if (!isStoredDayAndTime(stored))
                return false;
            // A valid stored moment's time is its cell, as it stands.
            setUtf8Cell(k, stored.sliced(11, 8));
            return true;
        case CellKind::LastTime:
            // Checked without making the day and time, which only a year before 1000 needs.
            if (!isStoredDayAndTime(stored))
                return false;
            // A valid moment of the years 1000 to 9999 in the stored form: its cell's digits
            // are the stored ones, the month by its name.
            if (stored.at(0) == '0') {
                readStoredDayAndTime(stored, day, time);
                setCell(k, formatDdMmmYyyyHhMm(day, time));
                return true;
            }
            bytes.resize(18);
            {
                const char *in = stored.data();
                const char *month = monthAbbreviation((in[5] - '0') * 10 + (in[6] - '0'));
                char *out = bytes.data();
                const char text[18] = {in[8], in[9], '-', month[0], month[1], month[2], '-',
                                       in[0], in[1], in[2], in[3], ' ', ' ', in[11], in[12],
                                       ':', in[14], in[15]};
                memcpy(out, text, sizeof text);
            }
            setUtf8Cell(k, bytes);
            return true;
        case CellKind::Whole:
        case CellKind::Grouped: {
            // A whole amount the program saved is its own nearest whole number.
            if (!isPlainWholeNumber(QLatin1StringView(stored.data(), stored.size())))
                return false;
            if (column.kind == CellKind::Whole) {
                setUtf8Cell(k, stored);
                return true;
            }
            // Plain, it has no leading zeros and no "-0": its digits are grouped as they
            // stand, and come back without the commas.
            madeAs(k, KeptValues::kGrouped);
            const bool negative = stored.front() == '-';
            const QByteArrayView digits = stored.sliced(negative ? 1 : 0);
            bytes.resize((negative ? 1 : 0) + digits.size() + (digits.size() - 1) / 3);
            char *out = bytes.data();
            if (negative)
                *out++ = '-';
            for (qsizetype i = 0; i < digits.size(); ++i) {
                if (i > 0 && (digits.size() - i) % 3 == 0)
                    *out++ = ',';
                *out++ = digits.data()[i];
            }
            setUtf8Cell(k, bytes);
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
        const char *in = text.data();
        const qsizetype size = text.size();
        const qsizetype first = size > 0 && in[0] == '-' ? 1 : 0;
        const qsizetype digits = size - first;
        if (digits < 1 || digits > 15 || (in[first] == '0' && (digits > 1 || first)))
            return false;
        qint64 value = 0;
        for (qsizetype i = first; i < size; ++i) {
            const unsigned digit = unsigned(in[i] - '0');
            if (digit > 9)
                return false;
            value = value * 10 + digit;
        }
        qint64 &word = m_words[k];
        word += first ? -value : value;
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
    std::vector<QByteArray> m_bytes; // by list column: a cell's text made anew
    QVector<QByteArray> m_suffixes;  // by list column, UTF-8
    QVector<QByteArray> m_absent;    // by list column: the cell of a column the rows lack
    std::vector<KeptValues::Stored> m_kept;
    std::vector<int> m_madeCell;  // by stored column: KeptValues::madeCell, of this list
    std::vector<char> m_madeAs;   // by list column: the form its cell gives its text back in
    std::vector<int> m_madeFor;   // the record it did for
    QByteArray m_hidden;
    // By stored column: its text in this record, whether it is text (or null), and the
    // record read.
    static constexpr char kOther = 0;
    static constexpr char kText = 1;
    static constexpr char kNull = 2;
    std::vector<QByteArrayView> m_texts;
    std::vector<char> m_isText;
    std::vector<int> m_textRead;
    std::vector<int> m_readColumns; // the stored columns each row reads
    bool m_direct = false;
    std::vector<int> m_emptyRun; // by list column: how many empty absent ones start there
    bool m_storedValues = false; // the rows are read from SQLite's own values
};

ReadRows readListRows(RecordSet &result, const ListColumns &columns, const RowRules &rules)
{
    return RowReader(result, columns, rules).read();
}
