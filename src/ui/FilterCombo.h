#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

// Gives a filter combo new entries and then its text. Rebuilding the entries is no change
// of the text, so the combo's handlers see only the final text, once.
void refillFilterCombo(QComboBox *combo, const QStringList &entries, const QString &text);
