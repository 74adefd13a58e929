#pragma once

#include <QString>

class QWidget;

// Whether a row of the table other than the one of exceptCode already holds this
// code; a null exceptCode counts every row. Codes compare without regard to case.
bool codeTaken(const QString &table, const QString &code, const QString &exceptCode);

// Reports a failed write of an entry dialog under the title "Gagal": the dialog's
// duplicate text when another row holds the code, otherwise that nothing was saved
// and the database's reason, so that no other failure passes for a duplicate.
void reportFailedSave(QWidget *parent, const QString &table, const QString &code,
                      const QString &exceptCode, const QString &why,
                      const QString &duplicateText);
