#pragma once

#include <QString>

// A failure that the ribbon raises to its caller: number, source and description, as
// the calling windows expect of the custom controls. Number 0 means no failure.
struct RibbonError
{
    int number = 0;
    QString source;
    QString description;

    bool failed() const { return number != 0; }
};
