// Times the schema run on an up-to-date SQLite database, which every login pays,
// next to one plain SELECT on the same file.
#include "BenchSupport.h"

#include "frames/ProgramState.h"
#include "data/Database.h"
#include "data/RecordSet.h"
#include "data/Schema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

} // namespace

// Runs the two schema calls once on an empty database, then 51 times on the finished one, and
// holds the median of those repeats to 50 ms. The calls keep their order, tables before added
// columns. The single SELECT is timed for comparison and does not affect the result. The exit code
// is 1 when the database cannot be opened and 2 when the limit is missed.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!openEmptyBenchDatabase(dir))
        return 1;
    // Timed once, since the database is new only for the first call.
    const double first = medianMs(1, [] {
        CreateSchemaTables();
        AddSchemaColumns();
    });
    // Codes B0 to B999, so the SELECT for B500 finds a row.
    for (int i = 0; i < 1000; ++i)
        executeSql(QStringLiteral("INSERT INTO MASTERBARANG (Kode, Nama) VALUES (?, ?)"),
                   {QStringLiteral("B%1").arg(i), QStringLiteral("Tabung %1").arg(i)});
    const double upToDate = medianMs(51, [] {
        CreateSchemaTables();
        AddSchemaColumns();
    });
    const double select = medianMs(51, [] {
        RecordSet rows;
        rows.open(QStringLiteral("SELECT Nama FROM MASTERBARANG WHERE Kode = ?"),
                  {QStringLiteral("B500")});
        rows.next();
    });
    std::printf("schema on a new database:        %8.3f ms\n", first);
    std::printf("schema on an up-to-date database: %8.3f ms (median of 51; limit 50 ms)\n",
                upToDate);
    std::printf("one plain SELECT:                 %8.3f ms (median of 51)\n", select);
    const bool within = upToDate < 50.0;
    std::printf("%s\n", within ? "all within target"
                               : "not within target: schema on an up-to-date database");
    return within ? 0 : 2;
}
