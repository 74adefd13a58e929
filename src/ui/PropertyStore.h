#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

// A window's stored layout of one control: named values kept in the order written.
class PropertyStore
{
public:
    bool contains(const QString &key) const;
    // The stored value, or defaultValue when the key is missing.
    QVariant read(const QString &key, const QVariant &defaultValue = {}) const;
    // Replaces a value already written under the key, keeping its place.
    void write(const QString &key, const QVariant &value);
    QStringList keys() const;
    bool isEmpty() const { return m_entries.isEmpty(); }

private:
    QList<QPair<QString, QVariant>> m_entries;
};
