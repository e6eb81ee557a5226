#pragma once

// Timing shared by the benchmarks: the median of a few runs, in milliseconds.
#include <QElapsedTimer>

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
