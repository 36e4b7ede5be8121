#pragma once

// The median time of a step run several times, in milliseconds, for the
// measuring tools of bench/.

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

inline double Mediana(int veces, const std::function<void()>& paso)
{
    std::vector<double> tiempos;
    for (int k = 0; k < std::max(1, veces); ++k) {
        const auto inicio = std::chrono::steady_clock::now();
        paso();
        const std::chrono::duration<double, std::milli> tiempo =
            std::chrono::steady_clock::now() - inicio;
        tiempos.push_back(tiempo.count());
    }
    std::sort(tiempos.begin(), tiempos.end());
    return tiempos[tiempos.size() / 2];
}
