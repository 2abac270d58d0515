// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <functional>

namespace velmora::platform {

// The program's one random-number generator, shared by every window.

// Seeds the generator from the system timer, so launches draw differently.
void SeedRandomFromTimer();

// Seeds the generator with a fixed value.
void SeedRandom(std::uint32_t seed);

// Draws r with 0 <= r < 1.
float DrawRandom();

// Test seam: while set, DrawRandom returns what `source` returns.
void SetRandomSourceForTest(std::function<float()> source);

} // namespace velmora::platform
