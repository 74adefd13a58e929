#include "ui/FilterCombo.h"

#include <QComboBox>
#include <QStringListModel>

void refillFilterCombo(QComboBox *combo, const QStringList &entries, const QString &text)
{
    const bool blocked = combo->blockSignals(true);
    const QString before = combo->currentText();
    // A list model takes the entries whole: one item object per entry, as the combo's own
    // model makes, costs a noticeable pause on a list of every customer.
    auto *model = qobject_cast<QStringListModel *>(combo->model());
    if (model && model->parent() == combo)
        model->setStringList(entries);
    else
        combo->setModel(new QStringListModel(entries, combo));
    combo->setEditText(before);
    combo->blockSignals(blocked);
    combo->setEditText(text);
}
