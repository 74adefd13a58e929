#pragma once

#include "data/RowSource.h"

#include <optional>

class QSqlQuery;

// The rows as Qt's driver reads them: each value made by the driver.
class DriverRows : public RowSource
{
public:
    // The query has run; it outlives these rows.
    explicit DriverRows(QSqlQuery &query);

    bool next() override;
    QVariant value(int column) const override;
    bool storedText(int column, QByteArrayView *text, bool *null) const override;
    bool readsStoredValues() const override { return false; }
    const ColumnList &columns() const override;
    int rowsAffected() const override;
    SqlError error() const override;

private:
    QSqlQuery &m_query;
    mutable std::optional<ColumnList> m_columns; // read from the driver once asked for
};
