#include "SqlDialect.h"

#include <QSqlQuery>

namespace {

class SqliteDialect : public SqlDialect
{
public:
    QString name() const override { return QStringLiteral("sqlite"); }

    QString columnDefinition(const QString &column, ColumnType type, bool,
                             int) const override
    {
        const QString quoted = quoteName(column);
        QString def;
        switch (type) {
        case ColumnType::Text:
            def = QStringLiteral("%1 VARCHAR(250) COLLATE NOCASE CHECK (length(%1) <= 250)")
                      .arg(quoted);
            break;
        case ColumnType::DateTime:
            def = QStringLiteral("%1 DATETIME").arg(quoted);
            break;
        case ColumnType::LongText:
            def = QStringLiteral("%1 TEXT COLLATE NOCASE").arg(quoted);
            break;
        }
        return def;
    }

    bool addKeyColumn(QSqlDatabase db, const QString &table, const QString &definition,
                      const QString &column) const override
    {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                            .arg(quoteName(table), definition)))
            return false;
        // SQLite cannot add a primary key to a table; a unique index keeps the rule.
        query.exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                       .arg(quoteName(table + QStringLiteral("_key")), quoteName(table),
                            quoteName(column)));
        return true;
    }

    QString tableOptions() const override { return {}; }

    QString columnsQuery() const override
    {
        return QStringLiteral(
            "SELECT m.name, p.name FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
            "WHERE m.type = 'table' ORDER BY m.name, p.cid");
    }

    QString joinText(const QStringList &expressions) const override
    {
        QStringList parts;
        for (const QString &e : expressions)
            parts << QStringLiteral("IFNULL(%1,'')").arg(e);
        return QStringLiteral("(") + parts.join(QStringLiteral(" || ")) + QStringLiteral(")");
    }

    QString quoteName(const QString &name) const override
    {
        return QLatin1Char('"') + name + QLatin1Char('"');
    }

    bool transactionalSchema() const override { return true; }
    bool tableNamesIgnoreCase() const override { return true; }

    bool beginTransaction(QSqlDatabase db) const override
    {
        QSqlQuery query(db);
        return query.exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
};

// MariaDB counts the full width of every VARCHAR towards a 65,535-byte row; a
// table with too many text columns keeps them as TEXT with the same length check.
constexpr int kMaxVarcharColumns = 60;

class MariaDbDialect : public SqlDialect
{
public:
    QString name() const override { return QStringLiteral("mariadb"); }

    QString columnDefinition(const QString &column, ColumnType type, bool key,
                             int tableTextColumns) const override
    {
        const QString quoted = quoteName(column);
        switch (type) {
        case ColumnType::Text:
            if (!key && tableTextColumns > kMaxVarcharColumns)
                return QStringLiteral("%1 TEXT CHECK (CHAR_LENGTH(%1) <= 250)").arg(quoted);
            return QStringLiteral("%1 VARCHAR(250)").arg(quoted);
        case ColumnType::DateTime:
            return QStringLiteral("%1 DATETIME").arg(quoted);
        case ColumnType::LongText:
            return QStringLiteral("%1 LONGTEXT").arg(quoted);
        }
        return {};
    }

    bool addKeyColumn(QSqlDatabase db, const QString &table, const QString &definition,
                      const QString &column) const override
    {
        QSqlQuery query(db);
        const QString alter = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                                  .arg(quoteName(table), definition);
        // A key needs distinct values; a table that already has rows may refuse it.
        if (query.exec(alter + QStringLiteral(", ADD PRIMARY KEY (%1)").arg(quoteName(column))))
            return true;
        return query.exec(alter);
    }

    QString tableOptions() const override
    {
        return QStringLiteral(
            " ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_nopad_ci");
    }

    QString columnsQuery() const override
    {
        return QStringLiteral(
            "SELECT TABLE_NAME, COLUMN_NAME FROM information_schema.COLUMNS "
            "WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME, ORDINAL_POSITION");
    }

    QString joinText(const QStringList &expressions) const override
    {
        return QStringLiteral("CONCAT_WS(''") + QStringLiteral(", ")
               + expressions.join(QStringLiteral(", ")) + QStringLiteral(")");
    }

    QString quoteName(const QString &name) const override
    {
        return QLatin1Char('`') + name + QLatin1Char('`');
    }

    bool transactionalSchema() const override { return false; }
    bool tableNamesIgnoreCase() const override { return false; }
    bool beginTransaction(QSqlDatabase db) const override { return db.transaction(); }
};

} // namespace

const SqlDialect &sqliteDialect()
{
    static const SqliteDialect dialect;
    return dialect;
}

const SqlDialect &mariaDbDialect()
{
    static const MariaDbDialect dialect;
    return dialect;
}
