#pragma once

#include "data/SqlError.h"

#include <QString>

class QWidget;

// Whether a row of the table other than the one of exceptCode already holds this
// code; a null exceptCode counts every row. Codes compare as the program's lookups
// compare a typed text, letter case aside for every letter.
bool codeTaken(const QString &table, const QString &code, const QString &exceptCode);

// Shows the dialog's duplicate text under the title "Gagal" and answers true when
// another row holds the code. Asked before a write: the file kind's key ignores the
// case of ASCII letters only, and no two codes may differ in the case of others.
bool refuseTakenCode(QWidget *parent, const QString &table, const QString &code,
                     const QString &exceptCode, const QString &duplicateText);

// Reports a failed write of an entry dialog under the title "Gagal": the dialog's
// duplicate text when another row holds the code, otherwise that nothing was saved
// and why, so that no other failure passes for a duplicate.
void reportFailedSave(QWidget *parent, const QString &table, const QString &code,
                      const QString &exceptCode, const SqlError &error,
                      const QString &duplicateText);
