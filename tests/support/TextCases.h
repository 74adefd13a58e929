#pragma once

#include <QList>
#include <QString>

// Texts stored and typed that the program compares the same way on both database kinds:
// one text when they differ in letter case only, for any letter, and two otherwise
// (an accent, a trailing blank, another emoji).
struct TextCase
{
    const char *name;
    QString stored;
    QString typed;
    bool same;
};

const QList<TextCase> &textCases();

// Adds the columns stored (QString), typed (QString) and same (bool), and a row per
// case, to the calling _data function.
void addTextCaseRows();
