#pragma once

#include "print/PrintContext.h"

#include <QDateTime>
#include <QString>

// An amount of 0 or more in Indonesian words; every word carries one leading blank.
QString AmountInWords(qint64 amount);

// The clock text: Indonesian day name, two blanks, dd-mm-yyyy, two blanks, HH:mm.
QString FormatDayDateText(const QDateTime &moment);

// Reads the code-detection setting ("AUTO" or "MANUAL") into CodeDetectionMode.
void LoadCodeDetectionMode();

// What a printout takes from the program, read once as it starts: the settings' header
// row from the main connection (none while it is closed) and the signed-in operator.
PrintContext currentPrintContext();
