/*
 * Defines four member ranking windows that differ in the MemberRanking value handed to their
 * shared base class and in their object name; the rest of their behaviour comes from
 * MemberRankingWindow.
 */
#include "reports/EeLaporanAnggotaRating.h"

EeLaporanAnggotaRating::EeLaporanAnggotaRating(QWidget *parent)
    : MemberRankingWindow(MemberRanking::Rating, parent)
{
    // Set after the base constructor has finished, so code running there cannot yet see this name.
    setObjectName(QStringLiteral("EeLaporanAnggotaRating"));
}

EeLaporanAnggotaRatingItem::EeLaporanAnggotaRatingItem(QWidget *parent)
    : MemberRankingWindow(MemberRanking::RatingItem, parent)
{
    setObjectName(QStringLiteral("EeLaporanAnggotaRatingItem"));
}

EeLaporanAnggotaRatingPinjam::EeLaporanAnggotaRatingPinjam(QWidget *parent)
    : MemberRankingWindow(MemberRanking::RatingPinjam, parent)
{
    setObjectName(QStringLiteral("EeLaporanAnggotaRatingPinjam"));
}

EeLaporanAnggotaRatingTanggal::EeLaporanAnggotaRatingTanggal(QWidget *parent)
    : MemberRankingWindow(MemberRanking::RatingTanggal, parent)
{
    setObjectName(QStringLiteral("EeLaporanAnggotaRatingTanggal"));
}

#include "moc_EeLaporanAnggotaRating.cpp"
