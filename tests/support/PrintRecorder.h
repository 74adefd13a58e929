#pragma once

#include "print/PrintBackend.h"

#include <QList>
#include <QString>
#include <QStringList>

// Takes the place of the printer while it lives: every printout's sheets are recorded
// instead of printed. It can be told to fail when a printout opens or at a given sheet.
class PrintRecorder
{
public:
    struct Piece
    {
        int column; // the column tabbed to, 0 for a text printed on without a tab
        QString text;
        bool italic;
    };

    PrintRecorder();
    ~PrintRecorder();
    PrintRecorder(const PrintRecorder &) = delete;
    PrintRecorder &operator=(const PrintRecorder &) = delete;

    // Every sheet received, of every printout, in order.
    QList<PrintedPage> pages;
    // The names of the printouts opened, in order, and how many finished or were dropped.
    QStringList documents;
    int finished = 0;
    int aborted = 0;

    // Fails the opening of a printout with this reason, when not empty.
    QString failAtOpen;
    // Fails the sheet of this number (1 for a printout's first), when not 0.
    int failAtPage = 0;
    QString failReason = QStringLiteral("kertas habis");

    // The texts of each line of a recorded sheet joined in order; a line without text
    // is empty. Lines are counted from the sheet's top to its last text.
    QStringList lines(int page = 0) const;
    // The same lines as the pieces that make them.
    QList<QList<Piece>> pieces(int page = 0) const;
    // All texts of a sheet, in the order printed.
    QStringList texts(int page = 0) const;
    // Each line of a sheet as its "column:text" pieces joined by "|", where a text of
    // ruleLength underscores reads "RULE".
    QStringList columnLayout(int page, int ruleLength) const;
    // Each line of a sheet, by the line each text was placed on, as its "column:text"
    // pieces joined by "|", a bold text starting with "*".
    QStringList boldLayout(int page = 0) const;
};
