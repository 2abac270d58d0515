// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "random_source.h"

#include <chrono>
#include <random>

namespace velmora::platform {

namespace {

std::mt19937 &generator()
{
    static std::mt19937 engine;
    return engine;
}

std::function<float()> &testSource()
{
    static std::function<float()> source;
    return source;
}

} // namespace

void SeedRandomFromTimer()
{
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count()
                       ^ std::chrono::system_clock::now().time_since_epoch().count();
    generator().seed(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
}

void SeedRandom(std::uint32_t seed)
{
    generator().seed(seed);
}

float DrawRandom()
{
    if (testSource())
        return testSource()();
    // 24 random bits scaled by 2^-24 are exact in a float and stay below 1,
    // which std::uniform_real_distribution<float> does not promise.
    return static_cast<float>(generator()() >> 8) * (1.0f / 16777216.0f);
}

void SetRandomSourceForTest(std::function<float()> source)
{
    testSource() = std::move(source);
}

} // namespace velmora::platform
