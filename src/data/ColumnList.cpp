/*
 * Scans column names linearly, and grows a row's names and values in step so one index serves
 * both.
 */
#include "data/ColumnList.h"

int ColumnList::indexOf(const QString &name) const
{
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void RowValues::append(const QString &name, const QVariant &value)
{
    // A repeated name is added too, but lookup by name still finds the first.
    m_columns.append(name);
    m_values.append(value);
}
