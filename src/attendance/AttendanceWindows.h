#pragma once

// Registers the ribbon key of the check-in window and the attendance report and chart
// that the report hub opens.
void registerAttendanceWindows();
