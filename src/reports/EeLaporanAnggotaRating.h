#pragma once

#include "reports/MemberRankingWindow.h"

// Every member by code, with the rentals and the items rented.
class EeLaporanAnggotaRating : public MemberRankingWindow
{
    Q_OBJECT
public:
    explicit EeLaporanAnggotaRating(QWidget *parent = nullptr);
};

// The members ranked by the items rented.
class EeLaporanAnggotaRatingItem : public MemberRankingWindow
{
    Q_OBJECT
public:
    explicit EeLaporanAnggotaRatingItem(QWidget *parent = nullptr);
};

// The members ranked by their rentals.
class EeLaporanAnggotaRatingPinjam : public MemberRankingWindow
{
    Q_OBJECT
public:
    explicit EeLaporanAnggotaRatingPinjam(QWidget *parent = nullptr);
};

// Every member by code, with the times of the last rental and the last return.
class EeLaporanAnggotaRatingTanggal : public MemberRankingWindow
{
    Q_OBJECT
public:
    explicit EeLaporanAnggotaRatingTanggal(QWidget *parent = nullptr);
};
