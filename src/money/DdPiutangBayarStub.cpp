/*
 * Opens the payment dialog with its buttons but ignores the receivable, and saves and prints
 * nothing; it defines the same members as DdPiutangBayar.cpp, so a program can link only one.
 */
#include "money/DdPiutangBayar.h"

#include "master/ListWindow.h"

#include <QCloseEvent>

DdPiutangBayar::DdPiutangBayar(QWidget *parent)
    : EntryDialog(QStringLiteral("DdPiutangBayar"), 9585, 6975, parent)
{
    addButtons(2640, 7920, 5640);
    finishSetup();
}

void DdPiutangBayar::openFor(ListWindow *list, const StoredReceivable &, const QString &,
                             const QDate &)
{
    EntryDialog::openFor(list, true);
}

void DdPiutangBayar::CetakNota() {}
void DdPiutangBayar::saveNew() {}

void DdPiutangBayar::closeEvent(QCloseEvent *event)
{
    EntryDialog::closeEvent(event);
}
