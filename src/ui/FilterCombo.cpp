#include "ui/FilterCombo.h"

#include <QComboBox>

void refillFilterCombo(QComboBox *combo, const QStringList &entries, const QString &text)
{
    const bool blocked = combo->blockSignals(true);
    const QString before = combo->currentText();
    combo->clear();
    combo->addItems(entries);
    combo->setEditText(before);
    combo->blockSignals(blocked);
    combo->setEditText(text);
}
