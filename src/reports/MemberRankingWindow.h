#pragma once

#include "frames/Edition.h"
#include "reports/MemberRankingPrintout.h"
#include "frames/ReportWindow.h"

#include <optional>

class RecordSet;

// The columns of a member list: the position, the code trimmed, the name, the edition
// column when the edition has one, then the counters or the last times.
ListColumns memberRankingColumns(MemberRanking ranking,
                                 const std::optional<MemberEdition> &edition);

// The list's cells of the members read, in the ranking's order. A ranking reads its
// counter as every number is read (" 1 2" is 12, "" is 0), largest first, members without
// a value last, equal counts in the order read.
CompactRows memberRankingRows(RecordSet &members, MemberRanking ranking,
                              const std::optional<MemberEdition> &edition);

// Every member with its rental counters, listed by code or ranked by a counter, refilled
// at each activation and printed as listed. The four member lists are this window.
class MemberRankingWindow : public ReportWindow
{
    Q_OBJECT
public:
    explicit MemberRankingWindow(MemberRanking ranking, QWidget *parent = nullptr);

    MemberRanking ranking() const { return m_ranking; }
    // Prints the member ranking.
    void CetakLAPORAN() override;
    // Prints the member ranking shown.
    void CetakStrukNotaSewa();

protected:
    Statement listStatement(const SqlDialect &dialect) const override;
    CompactRows readRows(RecordSet &result) override;

private:
    MemberRankingWindow(MemberRanking ranking, const std::optional<MemberEdition> &edition,
                        QWidget *parent);

    MemberRanking m_ranking;
    std::optional<MemberEdition> m_edition;
};
