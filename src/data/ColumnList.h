#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// The columns of a statement's rows, or of a table, by name in their order.
class ColumnList
{
public:
    ColumnList() = default;
    explicit ColumnList(const QStringList &names)
        : m_names(names)
    {
    }

    int count() const { return int(m_names.size()); }
    bool isEmpty() const { return m_names.isEmpty(); }
    QString name(int column) const { return m_names.value(column); }
    const QStringList &names() const { return m_names; }
    // The first column of that name, letter case aside, as the database compares names;
    // -1 for none.
    int indexOf(const QString &name) const;
    bool contains(const QString &name) const { return indexOf(name) >= 0; }
    void append(const QString &name) { m_names.append(name); }

private:
    QStringList m_names;
};

// One row read whole: its columns and their values, kept once the statement is gone.
class RowValues
{
public:
    RowValues() = default;
    RowValues(const ColumnList &columns, const QVariantList &values)
        : m_columns(columns)
        , m_values(values)
    {
    }

    const ColumnList &columns() const { return m_columns; }
    int count() const { return m_columns.count(); }
    int indexOf(const QString &name) const { return m_columns.indexOf(name); }
    QVariant value(int column) const { return m_values.value(column); }
    QVariant value(const QString &name) const { return value(indexOf(name)); }
    // No value stored (NULL), or no such column.
    bool isNull(int column) const { return value(column).isNull(); }
    void append(const QString &name, const QVariant &value);

private:
    ColumnList m_columns;
    QVariantList m_values;
};
