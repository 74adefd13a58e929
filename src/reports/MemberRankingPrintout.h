#pragma once

#include "app/Edition.h"
#include "print/ColumnarReportPrintout.h"

#include <QString>

#include <optional>

class QAbstractItemModel;

// The four member lists over the rental counters.
enum class MemberRanking {
    Rating,        // every member by code, rentals and items rented
    RatingItem,    // ranked by the items rented
    RatingPinjam,  // ranked by the rentals
    RatingTanggal, // by code, with the last rental and return
};

// The printout's parameters: its cells are found in the list by heading, so a list
// without the edition column prints none.
Report::Printout memberRankingPrintout(MemberRanking ranking,
                                       const std::optional<MemberEdition> &edition);

// Prints the rows as listed, at once; an empty list prints nothing.
void printMemberRanking(MemberRanking ranking, const std::optional<MemberEdition> &edition,
                        const QAbstractItemModel &rows);
