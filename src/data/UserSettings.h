#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// The per-user settings store of one application name. Section and key names are
// compared without letter case, whatever case they were written in.
class UserSettings
{
public:
    explicit UserSettings(const QString &applicationName);

    bool contains(const QString &section, const QString &key) const;
    QString value(const QString &section, const QString &key,
                  const QString &defaultValue = {}) const;
    // Each write is checked once the store is written out: empty when it landed, else what
    // could not be saved, where, and why.
    [[nodiscard]] QString setValue(const QString &section, const QString &key,
                                   const QString &value);
    [[nodiscard]] QString remove(const QString &section, const QString &key);
    // The keys written in section, as they were spelled.
    QStringList keys(const QString &section) const;

    // The folder of the user's configuration files for this program.
    static QString configFolder();

private:
    QString m_applicationName;
};
