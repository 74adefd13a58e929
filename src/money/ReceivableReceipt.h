#pragma once

#include <QDate>
#include <QString>

class PrintDocument;

// What a payment receipt prints: the payment dialog's fields as they show after its save,
// each named after its control.
struct ReceivableReceipt
{
    QString TxtFakturCicilan; // the payment number
    QDate TxtTanggal;         // the payment date chosen
    QString TxtFaktur;
    QString TxtPelangganKode;
    QString TxtPelangganNama;
    QString TxtPiutangAwal; // the amount boxes' texts, read by their leading number
    QString TxtPiutangDibayar;
    QString TxtTunai;
    QString TxtPiutangBaru;
    QString TxtUkuranFont; // the typed font size
    QString operatorName;
};

// Lays the receipt out on doc without ending it: the settings' header lines, the title,
// the payment and its receivable, the cash in figures and in words, the new balance.
void printReceivableReceipt(PrintDocument &doc, const ReceivableReceipt &receipt);

// One print job of the receipt. False when it did not reach the printer; the printer
// layer has then told the user why.
bool printReceivableReceipt(const ReceivableReceipt &receipt);

// The words printed for a cash amount: those of the whole number its figures show, each
// word with its leading blank; empty when no whole number of words holds it.
QString cashInWords(double cash);
