#pragma once

#include "frames/Edition.h"
#include "frames/ListColumns.h"

// The list columns of check-ins read from PRESENSI, the same in the check-in windows and
// the report: the running number, Kode, Nama, the edition's column, the day as
// "dd-MMM-yyyy", the time as "hh:mm:ss" and Status, with their places in the report's
// printout. A missing column or an unreadable value empties its cell alone.
ListColumns checkInColumns(const MemberEdition &edition);
