/*
 * Provides the texts and values that several windows share: amounts in Indonesian words, the clock
 * text, one setting copied into the program state, and the data a printout starts from. The last
 * two read through the main connection and still return normally when there is none.
 */
#include "frames/SharedText.h"

#include "data/SettingsStore.h"
#include "frames/ProgramState.h"
#include "base/TextValues.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"

#include <QHash>
#include <QLocale>

namespace {

// Spells an amount by splitting off its largest unit and recursing on quotient and remainder; the
// tests must stay in ascending order, as each relies on the smaller ranges being gone. For 1250 it
// gives Seribu, then 250 gives Dua Ratus, then 50 gives Lima Puluh. Zero gives a lone blank, so a
// round amount such as 20 ends in one.
QString wordsOf(quint64 amount)
{
    static const char *const words[] = {"",      "Satu",  "Dua",     "Tiga",
                                        "Empat", "Lima",  "Enam",    "Tujuh",
                                        "Delapan", "Sembilan", "Sepuluh", "Sebelas"};
    // The table covers 0 to 11, the amounts with a word of their own; 15 is then spelled as 5
    // followed by Belas.
    if (amount <= 11)
        return QLatin1Char(' ') + QLatin1String(words[amount]);
    if (amount <= 19)
        return wordsOf(amount % 10) + QStringLiteral(" Belas");
    if (amount <= 99)
        return wordsOf(amount / 10) + QStringLiteral(" Puluh") + wordsOf(amount % 10);
    // One hundred and one thousand are single words, Seratus and Seribu, so 100 to 199 and 1000 to
    // 1999 need their own cases before the general ones.
    if (amount <= 199)
        return QStringLiteral(" Seratus") + wordsOf(amount - 100);
    if (amount <= 999)
        return wordsOf(amount / 100) + QStringLiteral(" Ratus") + wordsOf(amount % 100);
    if (amount <= 1999)
        return QStringLiteral(" Seribu") + wordsOf(amount - 1000);
    if (amount <= 999999)
        return wordsOf(amount / 1000) + QStringLiteral(" Ribu")
               + wordsOf(amount % 1000);
    if (amount <= 999999999)
        return wordsOf(amount / 1000000) + QStringLiteral(" Juta")
               + wordsOf(amount % 1000000);
    // No larger unit follows, so the quotient may exceed 999: 10^12 is spelled as 1000 followed by
    // Milyar.
    return wordsOf(amount / 1000000000) + QStringLiteral(" Milyar")
           + wordsOf(amount % 1000000000);
}

} // namespace

QString AmountInWords(qint64 amount)
{
    // The callers pass 0 or more; a negative amount is written as its magnitude
    // after the word for minus.
    if (amount < 0)
        return QStringLiteral(" Minus") + wordsOf(0 - quint64(amount));
    // The negative branch above negates in unsigned arithmetic because the lowest qint64 has no
    // positive counterpart in its own type.
    return wordsOf(quint64(amount));
}

QString FormatDayDateText(const QDateTime &moment)
{
    static const QHash<QString, QString> indonesian = {
        {QStringLiteral("Sunday"), QStringLiteral("Minggu")},
        {QStringLiteral("Monday"), QStringLiteral("Senin")},
        {QStringLiteral("Tuesday"), QStringLiteral("Selasa")},
        {QStringLiteral("Wednesday"), QStringLiteral("Rabu")},
        {QStringLiteral("Thursday"), QStringLiteral("Kamis")},
        {QStringLiteral("Friday"), QStringLiteral("Jumat")},
        {QStringLiteral("Saturday"), QStringLiteral("Sabtu")},
    };
    const QString day = QLocale().dayName(moment.date().dayOfWeek(), QLocale::LongFormat);
    // The day name comes in the default locale's language: an English one is translated, any other
    // is shown unchanged.
    const QString shown = indonesian.value(day, day);
    const QString time = moment.time().toString(QStringLiteral("HH")) + QLatin1Char(':')
                         + moment.time().toString(QStringLiteral("mm"));
    return shown + QStringLiteral("  ") + formatDdMmYyyy(moment.date()) + QStringLiteral("  ")
           + time;
}

void LoadCodeDetectionMode()
{
    ProgramState &s = programState();
    const auto connection = mainConnection();
    const std::optional<QVariant> value =
        connection ? settingValue(*connection, QStringLiteral("AutoKode")) : std::nullopt;
    // Without a connection, a setting or a value, the mode already in the program state stays.
    if (!value || value->isNull())
        return;
    s.CodeDetectionMode = TrimBlanks(value->toString());
}

PrintContext currentPrintContext()
{
    PrintContext context;
    const auto connection = mainConnection();
    if (connection && connection->isOpen())
        context.header = headerRow(*connection);
    // Set whether or not the header could be read, so a printout without a database still names
    // the operator.
    context.operatorName = programState().CurrentOperatorName;
    return context;
}
