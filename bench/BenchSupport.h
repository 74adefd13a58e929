#pragma once

#include "app/ProgramState.h"
#include "data/Database.h"

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// What every measuring program needs: a median timing and an empty database file.

// The median time of work in milliseconds; prepare runs before each timing, outside it.
inline double medianMs(int runs, const std::function<void()> &work,
                       const std::function<void()> &prepare = {})
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Makes an empty SQLite file in dir and opens the shared connection on it, as a shop's
// first start does; false, said on stderr, when it cannot.
inline bool openEmptyBenchDatabase(const QTemporaryDir &dir)
{
    const QString path = dir.path() + QStringLiteral("/bench.db");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.close();
    ProgramState &s = programState();
    s.DatabaseKind = QStringLiteral("access");
    s.DatabasePath = path;
    if (!OpenDatabaseConnection()) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        return false;
    }
    return true;
}
