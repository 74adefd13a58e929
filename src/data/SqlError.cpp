/*
 * Keeps the engine's and the driver's texts apart and joins them on request, with a blank between
 * only when neither is empty.
 */
#include "data/SqlError.h"

SqlError::SqlError(const QString &driverText, const QString &databaseText, Type type,
                   const QString &nativeErrorCode)
    : m_driverText(driverText)
    , m_databaseText(databaseText)
    , m_type(type)
    , m_nativeErrorCode(nativeErrorCode)
{
}

QString SqlError::text() const
{
    QString text = m_databaseText;
    if (!m_databaseText.isEmpty() && !m_driverText.isEmpty())
        text += QLatin1Char(' ');
    return text + m_driverText;
}
