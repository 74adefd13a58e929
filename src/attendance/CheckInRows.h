#pragma once

#include "ui/ListRows.h"

#include <QString>

class RecordSet;

// The list cells of check-ins read from PRESENSI, the same in the check-in windows and the
// report: the running number, Kode, Nama, the edition's column, the day as "dd-MMM-yyyy",
// the time as "hh:mm:ss" and Status. A missing column or an unreadable value empties its
// cell alone.
CompactRows checkInRows(RecordSet &result, const QString &editionField);
