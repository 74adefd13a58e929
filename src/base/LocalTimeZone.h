#pragma once

// With TZ unset, the C library looks at /etc/localtime again for every local time it
// converts, and a server's list converts one for each date of each row. Naming that same
// file once lets it be read once; the zone stays the system's. A TZ already set is kept.
// Called before anything else runs, as it changes the environment.
void readLocalTimeZoneOnce();
