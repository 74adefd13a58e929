/*
 * Keeps named values in a plain list searched from the front, so keys() gives them in the order
 * they were first written.
 */
#include "ui/PropertyStore.h"

bool PropertyStore::contains(const QString &key) const
{
    for (const auto &entry : m_entries) {
        if (entry.first == key)
            return true;
    }
    return false;
}

QVariant PropertyStore::read(const QString &key, const QVariant &defaultValue) const
{
    for (const auto &entry : m_entries) {
        if (entry.first == key)
            return entry.second;
    }
    return defaultValue;
}

void PropertyStore::write(const QString &key, const QVariant &value)
{
    for (auto &entry : m_entries) {
        if (entry.first == key) {
            // Replacing in place keeps a key from appearing twice, so a read may stop at its first
            // match.
            entry.second = value;
            return;
        }
    }
    m_entries.append({key, value});
}

QStringList PropertyStore::keys() const
{
    QStringList result;
    for (const auto &entry : m_entries)
        result.append(entry.first);
    return result;
}
