#pragma once

#include <QIcon>
#include <QList>

// The sizes the desktop asks a program's icon for: title bars, task lists, launchers.
QList<int> programIconSizes();

// The gas cylinder of the program, drawn at each of those sizes.
QIcon programIcon();

// Gives every window of the program the icon, once, at start-up.
void installProgramIcon();
