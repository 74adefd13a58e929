#include "frames/CellTexts.h"

#include "base/ExactSum.h"
#include "base/TextValues.h"
#include "data/SqlValues.h"

#include <cmath>
#include <cstring>

namespace {

// The moment a text gives a day or time cell: the stored form read by hand, as a list reads
// one or two on every row, any other as a stored value is read (a day alone is at
// midnight); false for no moment, or one outside the years 1 to 9999.
bool readMoment(QByteArrayView text, MomentParts &parts)
{
    if (readStoredMoment(text, parts))
        return true;
    QDate day;
    QTime time;
    if (text.isEmpty() || !readDayAndTime(QVariant(QString::fromUtf8(text)), day, time)
        || !day.isValid())
        return false;
    day.getDate(&parts.year, &parts.month, &parts.day);
    parts.hour = time.hour();
    parts.minute = time.minute();
    parts.second = time.second();
    return parts.year >= 1 && parts.year <= 9999;
}

// Two digits of a number below 100.
char *putTwo(char *out, int number)
{
    out[0] = char('0' + number / 10);
    out[1] = char('0' + number % 10);
    return out + 2;
}

char *putYear(char *out, int year)
{
    return putTwo(putTwo(out, year / 100), year % 100);
}

// "dd-MM-yyyy", or with the month's name "dd-MMM-yyyy".
char *putDay(char *out, const MomentParts &m, bool monthName)
{
    out = putTwo(out, m.day);
    *out++ = '-';
    if (monthName) {
        const char *name = monthAbbreviation(m.month);
        *out++ = name[0];
        *out++ = name[1];
        *out++ = name[2];
    } else {
        out = putTwo(out, m.month);
    }
    *out++ = '-';
    return putYear(out, m.year);
}

// "hh:mm", or with its seconds "hh:mm:ss".
char *putTime(char *out, const MomentParts &m, bool seconds)
{
    out = putTwo(out, m.hour);
    *out++ = ':';
    out = putTwo(out, m.minute);
    if (!seconds)
        return out;
    *out++ = ':';
    return putTwo(out, m.second);
}

QByteArrayView written(QByteArray &out, const char *end)
{
    return QByteArrayView(out.constData(), end - out.constData());
}

QByteArrayView momentCell(CellKind kind, QByteArrayView text, QByteArray &out)
{
    MomentParts m;
    if (!readMoment(text, m))
        return {};
    out.resize(20);
    char *end = out.data();
    switch (kind) {
    case CellKind::Day:
        end = putDay(end, m, false);
        break;
    case CellKind::DayMonthName:
        end = putDay(end, m, true);
        break;
    case CellKind::Time:
        end = putTime(end, m, true);
        break;
    default: // LastTime: "05-Mar-2021  14:07", with two blanks
        end = putDay(end, m, true);
        *end++ = ' ';
        *end++ = ' ';
        end = putTime(end, m, false);
        break;
    }
    return written(out, end);
}

QByteArrayView madeText(const QString &text, QByteArray &out)
{
    out = text.toUtf8();
    return out;
}

bool isAscii(QByteArrayView text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace

QByteArrayView cellText(const CellForm &form, QByteArrayView text, QByteArray &out)
{
    const QLatin1StringView latin1(text.data(), text.size());
    switch (form.kind) {
    case CellKind::Text:
    case CellKind::Own:
    case CellKind::Computed:
        return text;
    case CellKind::Trimmed:
        // Blanks alone, not tabs or line breaks.
        while (!text.isEmpty() && text.front() == ' ')
            text = text.sliced(1);
        while (!text.isEmpty() && text.back() == ' ')
            text.chop(1);
        return text;
    case CellKind::UpperInFill:
        if (form.search)
            return text;
        // Capitals of ASCII letters are the same by every rule; other texts go through the
        // full case mapping.
        if (!isAscii(text))
            return madeText(QString::fromUtf8(text).toUpper(), out);
        out.resize(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char c = text.at(i);
            out[i] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        }
        return out;
    case CellKind::Day:
    case CellKind::DayMonthName:
    case CellKind::Time:
    case CellKind::LastTime:
        return momentCell(form.kind, text, out);
    case CellKind::Plain:
        // A number the program saved is plain already: its text is its cell.
        if (isPlainNumber(latin1))
            return text;
        return madeText(PlainNumber(Val(QString::fromUtf8(text))), out);
    case CellKind::Count: {
        QByteArrayView number = text;
        if (!isPlainNumber(latin1)) {
            const double read = Val(QString::fromUtf8(text));
            if (!FitsPlainNumber(read))
                return {};
            number = madeText(PlainNumber(read), out);
        }
        if (form.suffix.isEmpty())
            return number;
        // Written into the buffer the fill reuses, not a new one for every cell.
        const qsizetype digits = number.size();
        if (number.data() != out.constData()) {
            out.resize(digits);
            memcpy(out.data(), number.data(), size_t(digits));
        }
        out.resize(digits + form.suffix.size());
        memcpy(out.data() + digits, form.suffix.constData(), size_t(form.suffix.size()));
        return out;
    }
    case CellKind::Whole:
        // A whole amount the program saved is its own nearest whole number.
        if (isPlainWholeNumber(latin1))
            return text;
        return madeText(PlainNumber(std::nearbyint(Val(QString::fromUtf8(text)))), out);
    case CellKind::Grouped:
        groupedAmountUtf8(text, ',', out);
        return out;
    }
    return text;
}

QByteArray cellSourceOf(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QDateTime)
        return formatYyyyMmDdHhMmSs(value.toDateTime()).toUtf8();
    return value.toString().toUtf8();
}

QDate cellDay(QByteArrayView text)
{
    MomentParts m;
    return readMoment(text, m) ? QDate(m.year, m.month, m.day) : QDate();
}
