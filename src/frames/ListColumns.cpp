/*
 * Turns one description of a list's columns into what its users need: headings and widths, the
 * stored fields to read, the printout's columns and the text of some cells. The modifier methods
 * return altered copies, so a column is written as a chain that starts at listColumn. Column 0 is
 * the running number, which printedColumns and shownAsStored treat apart from the rest.
 */
#include "frames/ListColumns.h"

#include "base/TextValues.h"
#include "data/SqlValues.h"
#include "ui/Twips.h"

#include <QTableView>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

ListColumn ListColumn::shows(CellKind cellKind) const
{
    ListColumn c = *this;
    c.kind = cellKind;
    return c;
}

ListColumn ListColumn::counts(const QString &countSuffix) const
{
    // Kind and suffix are set together, as the suffix has a meaning for Count alone.
    ListColumn c = shows(CellKind::Count);
    c.suffix = countSuffix;
    return c;
}

ListColumn ListColumn::showsOwn(QString (*cell)(const QVariant &)) const
{
    ListColumn c = shows(CellKind::Own);
    c.own = cell;
    return c;
}

ListColumn ListColumn::aligned(Qt::Alignment to) const
{
    ListColumn c = *this;
    c.alignment = to;
    return c;
}

ListColumn ListColumn::adds(ColumnSum what) const
{
    ListColumn c = *this;
    c.sum = what;
    return c;
}

ListColumn ListColumn::printedAt(const QString &head, int tab, Report::Column::Shape shape,
                                 int cut) const
{
    ListColumn c = *this;
    c.printed = {head, tab, shape, cut};
    return c;
}

ListColumn ListColumn::printedAt(const char *head, int tab, Report::Column::Shape shape,
                                 int cut) const
{
    return printedAt(QString::fromUtf8(head), tab, shape, cut);
}

ListColumn ListColumn::printedAt(int tab) const
{
    // Shape and cut take their defaults here: the cell as shown, uncut.
    return printedAt(heading, tab);
}

ListColumn listColumn(const QString &heading, int widthTwips)
{
    return {heading, widthTwips, QString()};
}

ListColumn listColumn(const QString &heading, int widthTwips, const QString &field)
{
    return {heading, widthTwips, field};
}

ListColumn listColumn(const char *heading, int widthTwips, const char *field)
{
    // A null field becomes an empty one, which storedColumns leaves out.
    return {QString::fromUtf8(heading), widthTwips,
            field ? QString::fromLatin1(field) : QString()};
}

void showColumns(const ListColumns &columns, ListRowsModel *model, QTableView *view)
{
    QStringList headings;
    QVector<Qt::Alignment> alignments;
    for (const ListColumn &column : columns) {
        headings << column.heading;
        alignments << column.alignment;
    }
    model->setHeadings(headings);
    model->setAlignments(alignments);
    if (!view)
        return;
    for (int i = 0; i < columns.size(); ++i)
        view->setColumnWidth(i, twips(columns.at(i).widthTwips));
}

QStringList storedColumns(const ListColumns &columns)
{
    QStringList stored;
    // Names are compared without regard to case and the first spelling stays: fields "Kode",
    // "Nama", "KODE" give "Kode", "Nama".
    for (const ListColumn &column : columns)
        if (!column.field.isEmpty() && column.kind != CellKind::Computed
            && !stored.contains(column.field, Qt::CaseInsensitive))
            stored << column.field;
    return stored;
}

QList<Report::Column> printedColumns(const ListColumns &columns)
{
    using Report::Column;
    QList<Column> printed;
    for (int k = 0; k < columns.size(); ++k) {
        const ListColumn &column = columns.at(k);
        const PrintedColumn &place = column.printed;
        if (place.tab <= 0)
            continue;
        // The first column prints the running number, so its shape and cut are not used. The
        // others are tied to the list by their heading, which must therefore match the one shown
        // there.
        if (k == 0)
            printed.append({place.head, place.tab, Column::Source::Number, {},
                            Column::Shape::AsShown, 0});
        else
            printed.append({place.head, place.tab, Column::Source::Cell, column.heading,
                            place.shape, place.cut});
    }
    return printed;
}

QVector<int> shownAsStored(const ListColumns &columns, const QStringList &storedColumns)
{
    // Starts at -1 for "not shown". The search begins at column 1, past the running number, and
    // stops at the first match. Kinds other than Text may alter the value, so they do not count: a
    // field shown only as Day stays -1.
    QVector<int> shown(storedColumns.size(), -1);
    for (int s = 0; s < storedColumns.size(); ++s)
        for (int k = 1; k < columns.size() && shown.at(s) < 0; ++k)
            if (columns.at(k).kind == CellKind::Text
                && columns.at(k).field.compare(storedColumns.at(s), Qt::CaseInsensitive) == 0)
                shown[s] = k;
    return shown;
}

std::optional<double> storedCount(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    const double number = Val(value.toString());
    // A number too large to write gives none, as countCell gives an empty cell for it.
    if (!FitsPlainNumber(number))
        return std::nullopt;
    return number;
}

QString countCell(const QVariant &value, const QString &suffix)
{
    if (value.isNull())
        return {};
    const QString text = value.toString();
    // Counts the program saved are plain already: nothing to read or write out.
    if (isPlainNumber(text))
        return text + suffix;
    // Other texts are read and written anew: " 1 2" is read as 12, so with the suffix "x" the cell
    // is "12x". A number too large loses its suffix as well.
    const double number = Val(text);
    return FitsPlainNumber(number) ? PlainNumber(number) + suffix : QString();
}

QString lastTimeCell(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("Never ");
    QDate day;
    QTime time;
    // A time without a valid day is no moment, so the cell stays empty instead of saying "Never ".
    if (!readDayAndTime(value, day, time) || !day.isValid())
        return {};
    // A day stored without a time is shown at midnight: 5 March 2021 ends in "00:00".
    return formatDdMmmYyyyHhMm(day, time.isValid() ? time : QTime(0, 0));
}
