#include "SqlValues.h"

namespace {
const QString kFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
}

QString sqlDateTime(const QDateTime &moment)
{
    return moment.toString(kFormat);
}

QString dayStart(const QDate &day)
{
    return sqlDateTime(QDateTime(day, QTime(0, 0)));
}

QString nextDayStart(const QDate &day)
{
    return dayStart(day.addDays(1));
}

DayCondition dayCondition(const QString &column, const QDate &day)
{
    return {QStringLiteral("(%1 >= ? AND %1 < ?)").arg(column),
            {dayStart(day), nextDayStart(day)}};
}

QDateTime readDateTime(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime();
    const QString text = value.toString();
    QDateTime moment = QDateTime::fromString(text, kFormat);
    if (!moment.isValid())
        moment = QDateTime::fromString(text, Qt::ISODate);
    return moment;
}
