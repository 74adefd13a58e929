#pragma once

#include <QDateTime>
#include <QString>

// An amount of 0 or more in Indonesian words; every word carries one leading blank.
QString AmountInWords(qint64 amount);

// The clock text: Indonesian day name, two blanks, dd-mm-yyyy, two blanks, HH:mm.
QString FormatDayDateText(const QDateTime &moment);

// Reads the code-detection setting ("AUTO" or "MANUAL") into CodeDetectionMode.
void LoadCodeDetectionMode();
