#pragma once

#include "print/ColumnarReportPrintout.h"

#include <QString>

class QAbstractItemModel;

// The four member lists over the rental counters.
enum class MemberRanking {
    Rating,        // every member by code, rentals and items rented
    RatingItem,    // ranked by the items rented
    RatingPinjam,  // ranked by the rentals
    RatingTanggal, // by code, with the last rental and return
};

// The printout's parameters; its columns are the list's, their cells found by heading.
Report::Printout memberRankingPrintout(MemberRanking ranking,
                                       const QList<Report::Column> &columns);

// Prints the rows as listed, at once; an empty list prints nothing.
void printMemberRanking(MemberRanking ranking, const QList<Report::Column> &columns,
                        const QAbstractItemModel &rows);
