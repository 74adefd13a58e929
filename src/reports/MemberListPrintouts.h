#pragma once

#include "print/ColumnarReportPrintout.h"

#include <QString>

class QAbstractItemModel;

// The member kinds the member list prints in a layout of their own.
enum class MemberKind { Siswa, Guru, Mahasiswa, Dosen, Staff };

// What the kind box's text asks the print button for: a layout, the general kind (which
// prints nothing) or nothing at all.
enum class MemberPrintChoice { Nothing, Siswa, Guru, Mahasiswa, Dosen, Staff, Umum };

// The choice of the kind box's text, compared whole in lower case: "Siswa" is the students'
// layout, " siswa" and "ANGGOTA" choose nothing, "pelanggan" the general kind.
MemberPrintChoice memberPrintChoice(const QString &kindText);

// The layout of one kind: the running number, code and name, and the kind's own cells,
// found in the member list by its headings.
Report::Printout memberListPrintout(MemberKind kind);

// Prints every row of the member list in the kind's layout, at once; an empty list prints
// nothing.
void printMemberList(MemberKind kind, const QAbstractItemModel &rows);
