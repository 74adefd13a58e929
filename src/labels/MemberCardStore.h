#pragma once

#include "data/ListRead.h"
#include "data/Statements.h"
#include "frames/ListColumns.h"
#include "ui/ListRows.h"

#include <QString>

#include <optional>

class Connection;
class RecordSet;
class SqlDialect;

// What the member cards read: a member by code, the member search's list and the one
// card header that both card windows share.

// The name and class a card shows; a NULL, or a column the table lacks, is empty.
struct CardMember
{
    QString nama;
    QString kelas;
};

// Every column of the member whose Kode equals the code with its surrounding blanks
// removed, compared as the program's lookups compare a typed text; `SELECT *`, so that
// a table without Kelas still finds the member.
Statement cardMemberStatement(const SqlDialect &dialect, const QString &typedCode);

// The member of the code; none when no member has it or it cannot be read.
std::optional<CardMember> cardMember(Connection &connection, const QString &typedCode);

// Every column of every member, in the database's order.
Statement memberSearchAllStatement(const SqlDialect &dialect);

// Every column of the members whose Kode followed directly by Nama contains the text as
// typed (not trimmed), letter case aside; "%" and "_" keep their LIKE meaning.
Statement memberSearchStatement(const SqlDialect &dialect, const QString &typed);

// The rows of every member (an empty text) or of the matching ones, as the columns show
// them.
ListRead memberSearchRows(const std::shared_ptr<Connection> &connection, const QString &typed,
                          const ListColumns &columns);

// The settings row that holds the card header.
inline constexpr char kMemberCardSetting[] = "Kartu";

// The stored header, line breaks included; none without a row or a value, or when it
// cannot be read.
std::optional<QString> memberCardHeader(Connection &connection);

// Stores the header, adding the row first when there is none; false when it failed.
bool saveMemberCardHeader(Connection &connection, const QString &header);
