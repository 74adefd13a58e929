#pragma once

// Registers the ribbon key of the report hub.
void registerReportWindows();
