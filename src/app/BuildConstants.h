#pragma once

#include <QString>

// The title built into the program for an edition word; empty for an unknown one.
QString builtInTitleFor(const QString &editionWord);

// Fixes the build constants of this run and loads the theme.
void SetBuildConstants();
