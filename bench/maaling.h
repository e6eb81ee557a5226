#pragma once

// Timing shared by the benchmarks: the median of a few runs, in milliseconds.
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <functional>
#include <vector>

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline double maal(const std::function<void()>& f, int gange = 5)
{
    std::vector<double> tider;
    for (int i = 0; i < gange; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        tider.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return median(tider);
}

// pgn-extract, the baseline of the PGN benchmarks, where Debian puts it.
inline QString findPgnExtract()
{
    const QString paaStien = QStandardPaths::findExecutable("pgn-extract");
    return paaStien.isEmpty() ? QStandardPaths::findExecutable("pgn-extract", {"/usr/games"}) : paaStien;
}
