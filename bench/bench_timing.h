#pragma once
// Shared by the benchmarks: the median of repeated runs of a task, the peak memory of the
// process, and a hand-written query stepped to its end through SQLite alone.
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>
#include <sys/resource.h>
#include <vector>

namespace bench {

inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The median of `repeats` runs of f, in milliseconds.
template <class F>
double TimeMs(int repeats, F &&f)
{
    std::vector<double> runs;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        runs.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return Median(runs);
}

inline double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The median time of the query run on the file through SQLite alone, every row stepped to.
inline double RawQueryMs(const QString &path, const char *sql, int repeats)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open");
    sqlite3_exec(db, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);
    const double ms = TimeMs(repeats, [&] {
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        double guard = 0;
        while (sqlite3_step(s) == SQLITE_ROW)
            guard += sqlite3_column_double(s, 1);
        sqlite3_finalize(s);
        if (guard < 0)
            std::puts("");
    });
    sqlite3_close(db);
    return ms;
}

} // namespace bench
