/*
 * Sets TZ only when absent, then has tzset() load it.
 */
#include "base/LocalTimeZone.h"

#include <QtGlobal>

#include <time.h>

void readLocalTimeZoneOnce()
{
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    qputenv("TZ", ":/etc/localtime");
    tzset();
}
