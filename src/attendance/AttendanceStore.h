#pragma once

#include "data/Lookup.h"
#include "data/Statements.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>

class Connection;
class RecordSet;
class SqlDialect;

// The attendance subsystem's statements: check-ins are appended to PRESENSI and read
// back by day, by period and by month.

// The check-in.

// A member as a check-in copies it into PRESENSI: every text trimmed, the member-kind
// columns null when the member has none or the table lacks them, Alamat never null.
struct CheckInMember
{
    QString kode;
    QString nama;
    QVariant kelas;
    QVariant fakultas;
    QVariant jurusan;
    QVariant prodi;
    QString alamat;
};

// Every column of the member whose Kode equals the code trimmed, compared as the
// program's lookups compare a typed text; `SELECT *`, so that member-kind columns the
// table lacks simply read as absent.
Statement checkInMemberStatement(const SqlDialect &dialect, const QString &typedCode);

// The member read by that statement; nothing found when no member has the code or its
// Nama is null, a failure when the member could not be read.
Lookup<CheckInMember> checkInMember(Connection &connection, const QString &typedCode);

// The attendance row of the member at the moment: Tanggal its day at 00:00:00 and Waktu
// the moment itself, both from the one reading, so that they never fall on two days.
Statement checkInStatement(const CheckInMember &member, const QDateTime &moment);

// Appends that row by one insert in a transaction of its own, which waits for a lock that
// another program holds as every save does; its result tells whether the row was stored,
// and why not.
WriteResult appendCheckIn(Connection &connection, const CheckInMember &member,
                          const QDateTime &moment);

// Every column of the check-ins of the day, in the order they were made.
Statement checkInsOfDayStatement(const SqlDialect &dialect, const QDate &day);

// The report and the chart.

// Every column of the check-ins whose day lies from `from` to `to`, both days whole (from
// the first's 00:00:00 to before the day after the last), earliest moment first.
Statement attendancePeriodStatement(const SqlDialect &dialect, const QDate &from,
                                    const QDate &to);

// One row per stored day of the month's check-ins: the day (Tanggal) and its number of rows.
Statement attendanceMonthStatement(const SqlDialect &dialect, int year, int month);

// The 31 counts of the month's days read from the rows of attendanceMonthStatement, the
// first day first; a day without check-ins, or one the month lacks, stays 0.
QVector<int> attendanceOfDays(RecordSet &rows, int year, int month);

// The same on a connection; none when the statement cannot be run.
std::optional<QVector<int>> attendanceMonthCounts(Connection &connection, int year, int month);
