#include "app/AllWindows.h"

#include "admin/AdminWindows.h"
#include "app/FrmBackOffice.h"
#include "attendance/AttendanceWindows.h"
#include "circulation/CirculationWindows.h"
#include "import/ImportWindows.h"
#include "labels/LabelWindows.h"
#include "master/MasterWindows.h"
#include "money/MoneyWindows.h"
#include "reports/ReportWindows.h"

void registerAllWindows()
{
    registerMasterWindows();
    registerCirculationWindows();
    registerAdminWindows();
    registerMoneyWindows();
    registerReportWindows();
    registerAttendanceWindows();
    registerLabelWindows();
    registerBackOfficeWindow();
    registerImportWindows();
}
