#pragma once

#include <QString>
#include <QStringList>

// The amounts of a computed payment, as the save books them: the cash taken (none when
// the mode takes no cash), the change and the debt (none where the frame shows none).
struct PaymentAmounts
{
    double tunai = 0;
    double kembali = 0;
    double piutang = 0;
};

// The payment frame of a rental as the basket and the typed fields give it.
struct PaymentFields
{
    bool frameShown = false;
    QString total;          // caption of TxtTotal
    bool modeToCash = false; // an empty basket puts the mode back to "TUNAI"
    bool clearCash = false;  // the cash box is emptied
    bool cashShown = true;
    bool creditShown = false;
    bool changeShown = true;
    QString credit;         // caption of TxtPiutang
    QString change;         // caption of TxtKembali
    // False when the total or the cash lies out of range, or the cash is refused: the
    // change and the debt stay empty (the total too when it is out of range) and the
    // rental cannot be saved.
    bool computed = true;
    PaymentAmounts amounts; // what credit and change show, as numbers, once computed
};

// The payment of a basket with these prices (as the basket shows them), the mode text
// and the cash text, as the window shows them.
PaymentFields HitungPembayaran(const QStringList &prices, const QString &mode,
                               const QString &cashText);
