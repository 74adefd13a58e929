#include "data/ServerRows.h"

#include "data/RowSource.h"

#include <QDateTime>
#include <QSqlDriver>

#include <mysql.h>

#include <dlfcn.h>

#include <atomic>
#include <cstring>

namespace {

// Unknown (-1), no (0) or yes (1); workstations' threads may ask at once.
std::atomic<int> &driverMariaDbIsOurs()
{
    static std::atomic<int> ours{-1};
    return ours;
}

bool isTextType(enum_field_types type)
{
    switch (type) {
    case MYSQL_TYPE_VARCHAR:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_ENUM:
    case MYSQL_TYPE_SET:
    case MYSQL_TYPE_NULL:
        return true;
    default:
        return false;
    }
}

bool isBlobType(enum_field_types type)
{
    return type == MYSQL_TYPE_TINY_BLOB || type == MYSQL_TYPE_MEDIUM_BLOB
           || type == MYSQL_TYPE_LONG_BLOB || type == MYSQL_TYPE_BLOB;
}

// A parameter as the driver binds it: NULL for no value and for a null text.
bool isNullParameter(const QVariant &value)
{
    if (value.isNull())
        return true;
    if (value.typeId() == QMetaType::QString)
        return static_cast<const QString *>(value.constData())->isNull();
    return false;
}

// A long text's first buffer where its longest value is not known.
constexpr size_t kFirstLongText = 256;

// A number's last width digits, zeros in front: a part of a stored moment's text.
char *writeDigits(char *out, unsigned value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
    return out + width;
}

} // namespace

struct ServerRows::Column
{
    enum class Kind { Text, Moment, Day };
    Kind kind = Kind::Text;
    QMetaType type;           // of the driver's value
    std::vector<char> buffer; // the text, or a MYSQL_TIME
    unsigned long length = 0;
    my_bool isNull = 0;
    my_bool truncated = 0;
    mutable char moment[19] = {};
};

bool driverRunsOurMariaDb(const QSqlDriver *driver)
{
    std::atomic<int> &ours = driverMariaDbIsOurs();
    if (ours < 0 && driver) {
        // The driver's class data lies in its plugin, which loads the client library.
        Dl_info info{};
        const bool found = dladdr(driver->metaObject(), &info) != 0 && info.dli_fname;
        const QString plugin = found ? QString::fromLocal8Bit(info.dli_fname) : QString();
        ours = found
               && objectResolvesTo(plugin, "mysql_stmt_fetch",
                                   reinterpret_cast<const void *>(&mysql_stmt_fetch))
               && objectResolvesTo(plugin, "mysql_stmt_execute",
                                   reinterpret_cast<const void *>(&mysql_stmt_execute));
    }
    return ours > 0;
}

void setDriverRunsOurMariaDbForTests(bool ours)
{
    driverMariaDbIsOurs() = ours ? 1 : 0;
}

ServerRows::ServerRows() = default;

ServerRows::~ServerRows()
{
    release();
}

void ServerRows::release()
{
    if (m_statement)
        mysql_stmt_close(m_statement);
    m_statement = nullptr;
    m_mysql = nullptr;
}

// Worded as the driver words its failures, with the server's reason and number.
void ServerRows::fail(const char *what)
{
    unsigned number = mysql_stmt_errno(m_statement);
    const char *text = mysql_stmt_error(m_statement);
    // A row read as it comes that cannot come leaves its reason with the session alone.
    if (number == 0 && m_mysql) {
        number = mysql_errno(m_mysql);
        text = mysql_error(m_mysql);
    }
    m_error = SqlError(QStringLiteral("QMYSQL: ") + QLatin1String(what), QString::fromLatin1(text),
                       SqlError::StatementError, QString::number(number));
}

ServerRows::Outcome ServerRows::run(const QSqlDriver *driver, const QString &sql,
                                    const QVariantList &parameters, Delivery delivery)
{
    release();
    m_columns.clear();
    m_binds.clear();
    m_names = ColumnList();
    m_error = SqlError();
    m_prepared = false;
    m_affected = -1;
    m_onRow = false;
    m_done = false;
    const QVariant handle = driver ? driver->handle() : QVariant();
    // The driver's type name is the structure's, whatever the headers call it.
    if (!handle.isValid() || (std::strcmp(handle.typeName(), "st_mysql*") != 0
                              && std::strcmp(handle.typeName(), "MYSQL*") != 0))
        return Outcome::NotHandled;
    MYSQL *mysql = *static_cast<MYSQL *const *>(handle.constData());
    if (!mysql || !(m_statement = mysql_stmt_init(mysql)))
        return Outcome::NotHandled;
    m_mysql = mysql;
    const QByteArray text = sql.toUtf8();
    if (mysql_stmt_prepare(m_statement, text.constData(), text.size()) != 0) {
        fail("Unable to prepare statement");
        return Outcome::Failed;
    }
    m_prepared = true;
    if (mysql_stmt_param_count(m_statement) != size_t(parameters.size()) || !takeColumns())
        return Outcome::NotHandled;

    // The parameters' texts and numbers, which must last until the statement has run.
    const qsizetype count = parameters.size();
    const size_t places = size_t(count);
    // Zeroed, as the client library expects of every field not set.
    std::vector<MYSQL_BIND> bound(places);
    std::vector<QByteArray> texts(places);
    std::vector<long long> wholes(places);
    std::vector<double> fractions(places);
    std::vector<unsigned long> lengths(places);
    for (qsizetype i = 0; i < count; ++i) {
        const QVariant &value = parameters.at(i);
        MYSQL_BIND &bind = bound[size_t(i)];
        if (isNullParameter(value)) {
            bind.buffer_type = MYSQL_TYPE_NULL;
            continue;
        }
        switch (value.typeId()) {
        case QMetaType::QString:
            texts[size_t(i)] = value.toString().toUtf8();
            lengths[size_t(i)] = texts[size_t(i)].size();
            bind.buffer_type = MYSQL_TYPE_STRING;
            bind.buffer = texts[size_t(i)].data();
            bind.buffer_length = lengths[size_t(i)];
            bind.length = &lengths[size_t(i)];
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
            wholes[size_t(i)] = value.toLongLong();
            bind.buffer_type = MYSQL_TYPE_LONGLONG;
            bind.buffer = &wholes[size_t(i)];
            break;
        case QMetaType::Double:
            fractions[size_t(i)] = value.toDouble();
            bind.buffer_type = MYSQL_TYPE_DOUBLE;
            bind.buffer = &fractions[size_t(i)];
            break;
        default:
            return Outcome::NotHandled;
        }
    }
    if (count > 0 && mysql_stmt_bind_param(m_statement, bound.data()) != 0) {
        fail("Unable to bind value");
        return Outcome::Failed;
    }
    const bool allFirst = delivery == Delivery::AllFirst;
    bool blobs = false;
    for (const Column &column : m_columns)
        blobs = blobs || column.buffer.empty();
    if (blobs && allFirst) {
        // A long text's buffer is made as long as its longest value, told once all are in.
        const my_bool update = 1;
        mysql_stmt_attr_set(m_statement, STMT_ATTR_UPDATE_MAX_LENGTH, &update);
    }
    if (mysql_stmt_execute(m_statement) != 0) {
        fail("Unable to execute statement");
        return Outcome::Failed;
    }
    m_affected = int(mysql_stmt_affected_rows(m_statement));
    // As the driver does: every row taken over before the first is read, so that the
    // session is free for the next statement while these rows are read. Taken as they
    // are read, a list's rows are never held twice, by the client and by the list.
    if (allFirst && mysql_stmt_store_result(m_statement) != 0) {
        fail("Unable to store statement results");
        return Outcome::Failed;
    }
    MYSQL_RES *meta = blobs && allFirst ? mysql_stmt_result_metadata(m_statement) : nullptr;
    const MYSQL_FIELD *fields = meta ? mysql_fetch_fields(meta) : nullptr;
    m_binds.assign(m_columns.size(), MYSQL_BIND{});
    for (size_t c = 0; c < m_columns.size(); ++c) {
        Column &column = m_columns[c];
        // Rows not yet over have no longest value: a longer one grows the buffer as it comes.
        if (column.buffer.empty())
            column.buffer.resize(fields ? size_t(fields[c].max_length) + 1 : kFirstLongText);
        MYSQL_BIND &bind = m_binds[c];
        bind.buffer_type = column.kind == Column::Kind::Text ? MYSQL_TYPE_STRING
                           : column.kind == Column::Kind::Day ? MYSQL_TYPE_DATE
                                                               : MYSQL_TYPE_DATETIME;
        bind.buffer = column.buffer.data();
        bind.buffer_length = column.buffer.size();
        bind.length = &column.length;
        bind.is_null = &column.isNull;
        bind.error = &column.truncated;
    }
    if (meta)
        mysql_free_result(meta);
    if (!m_binds.empty() && mysql_stmt_bind_result(m_statement, m_binds.data()) != 0) {
        fail("Unable to bind outvalues");
        return Outcome::Failed;
    }
    return Outcome::Read;
}

// The statement's columns, each of a kind whose values are read here as the driver reads
// them; false when one is not.
bool ServerRows::takeColumns()
{
    MYSQL_RES *meta = mysql_stmt_result_metadata(m_statement);
    if (!meta)
        return false; // no rows to read: not a select
    const unsigned count = mysql_num_fields(meta);
    const MYSQL_FIELD *fields = mysql_fetch_fields(meta);
    m_columns.resize(count);
    bool handled = true;
    for (unsigned c = 0; c < count && handled; ++c) {
        const MYSQL_FIELD &field = fields[c];
        Column &column = m_columns[c];
        QMetaType type;
        if (isTextType(field.type)) {
            // A binary text is bytes to the driver.
            handled = !(field.flags & BINARY_FLAG) || field.type == MYSQL_TYPE_NULL;
            column.kind = Column::Kind::Text;
            type = QMetaType::fromType<QString>();
            if (!isBlobType(field.type))
                column.buffer.resize(size_t(field.length) + 1);
        } else if (field.type == MYSQL_TYPE_DATETIME || field.type == MYSQL_TYPE_TIMESTAMP) {
            column.kind = Column::Kind::Moment;
            type = QMetaType::fromType<QDateTime>();
            column.buffer.resize(sizeof(MYSQL_TIME));
        } else if (field.type == MYSQL_TYPE_DATE || field.type == MYSQL_TYPE_NEWDATE) {
            column.kind = Column::Kind::Day;
            type = QMetaType::fromType<QDate>();
            column.buffer.resize(sizeof(MYSQL_TIME));
        } else {
            handled = false;
        }
        column.type = type;
        m_names.append(QString::fromUtf8(field.name));
    }
    mysql_free_result(meta);
    return handled;
}

bool ServerRows::next()
{
    m_onRow = false;
    if (!m_statement || m_done)
        return false;
    const int fetched = mysql_stmt_fetch(m_statement);
    if (fetched == MYSQL_DATA_TRUNCATED) {
        for (size_t c = 0; c < m_columns.size(); ++c)
            if (m_columns[c].truncated && !fetchWhole(int(c))) {
                m_done = true;
                return false;
            }
    } else if (fetched != 0) {
        m_done = true;
        if (fetched == 1)
            fail("Unable to fetch data");
        return false;
    }
    m_onRow = true;
    return true;
}

// A text longer than its buffer, read again whole into a buffer made long enough, which
// the next rows keep.
bool ServerRows::fetchWhole(int c)
{
    Column &column = m_columns[size_t(c)];
    if (column.kind != Column::Kind::Text) {
        // A date-time's buffer has its full size: a cut one is no value to show, and the
        // rows after it are not all there are.
        m_error = SqlError(QStringLiteral("QMYSQL: Unable to fetch data"),
                           QStringLiteral("Data truncated"), SqlError::StatementError);
        return false;
    }
    column.buffer.resize(size_t(column.length) + 1);
    MYSQL_BIND &bind = m_binds[size_t(c)];
    bind.buffer = column.buffer.data();
    bind.buffer_length = column.buffer.size();
    if (mysql_stmt_fetch_column(m_statement, &bind, unsigned(c), 0) != 0
        || mysql_stmt_bind_result(m_statement, m_binds.data()) != 0) {
        fail("Unable to fetch data");
        return false;
    }
    column.truncated = 0;
    return true;
}

QVariant ServerRows::value(int c) const
{
    if (!m_onRow || c < 0 || size_t(c) >= m_columns.size())
        return {};
    const Column &column = m_columns[size_t(c)];
    if (column.isNull)
        return QVariant(column.type);
    if (column.kind == Column::Kind::Text)
        return QString::fromUtf8(column.buffer.data(), qsizetype(column.length));
    // As the driver makes them: a day and a time from their parts, in local time.
    MYSQL_TIME moment;
    std::memcpy(&moment, column.buffer.data(), sizeof moment);
    const QDate day(int(moment.year), int(moment.month), int(moment.day));
    if (column.kind == Column::Kind::Day)
        return day;
    return QDateTime(day, QTime(int(moment.hour), int(moment.minute), int(moment.second),
                                int(moment.second_part / 1000)));
}

bool ServerRows::storedText(int c, QByteArrayView *text, bool *null) const
{
    *null = false;
    if (!m_onRow || c < 0 || size_t(c) >= m_columns.size())
        return false;
    const Column &column = m_columns[size_t(c)];
    if (column.isNull || column.kind == Column::Kind::Day)
        return false;
    if (column.kind == Column::Kind::Text) {
        *text = QByteArrayView(column.buffer.data(), qsizetype(column.length));
        return true;
    }
    // The stored form holds whole seconds of valid moments alone; another is its value.
    MYSQL_TIME moment;
    std::memcpy(&moment, column.buffer.data(), sizeof moment);
    if (moment.second_part != 0 || moment.neg || moment.year < 1 || moment.year > 9999
        || !QDate::isValid(int(moment.year), int(moment.month), int(moment.day))
        || !QTime::isValid(int(moment.hour), int(moment.minute), int(moment.second)))
        return false;
    char *out = column.moment;
    out = writeDigits(out, moment.year, 4);
    *out++ = '-';
    out = writeDigits(out, moment.month, 2);
    *out++ = '-';
    out = writeDigits(out, moment.day, 2);
    *out++ = ' ';
    out = writeDigits(out, moment.hour, 2);
    *out++ = ':';
    out = writeDigits(out, moment.minute, 2);
    *out++ = ':';
    writeDigits(out, moment.second, 2);
    *text = QByteArrayView(column.moment, sizeof column.moment);
    return true;
}

int ServerRows::rowsAffected() const
{
    return m_affected;
}
