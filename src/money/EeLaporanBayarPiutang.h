#pragma once

#include "reports/ReportWindow.h"

// Brings the instalment history to the front, made and loaded on first use.
void focusInstalmentHistory();
