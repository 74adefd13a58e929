/*
 * Builds the seven columns of the check-in list, with the edition supplying the heading, field and
 * printed head of the fourth.
 */
#include "attendance/CheckInRows.h"

#include "data/Names.h"

ListColumns checkInColumns(const MemberEdition &edition)
{
    // NO is tied to no field of the row, and STATUS is given no place on the printout.
    return {listColumn("NO", 800).printedAt("No.", 10),
            listColumn("KODE", 2000, Col::Kode).printedAt("Kode", 20),
            listColumn("Nama", 3000, Col::Nama).printedAt(50),
            listColumn(edition.heading, 3000, edition.field).printedAt(edition.printedHead, 90),
            listColumn("TANGGAL", 1700, Col::Tanggal)
                .shows(CellKind::DayMonthName)
                .printedAt("Tanggal", 120),
            // A moment stored as a day alone shows midnight.
            listColumn("JAM", 1700, Col::Waktu).shows(CellKind::Time).printedAt("Waktu", 140),
            listColumn("STATUS", 1900, Col::Status)};
}
