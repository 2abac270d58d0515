// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

// One month of the zodiac calendar: days before `boundaryDay` belong to
// `earlierSign`, the boundary day and every later day to `laterSign`.
struct MonthBoundary {
    std::string_view monthName;
    std::int16_t boundaryDay;
    std::string_view earlierSign;
    std::string_view laterSign;
};

// The program's own zodiac boundaries, in calendar order. They differ from
// some published tables on purpose; readings have always used these.
inline constexpr std::array<MonthBoundary, 12> MonthBoundaryTable{{
    {"January", 20, "Capricorn", "Aquarius"},
    {"February", 19, "Aquarius", "Pisces"},
    {"March", 21, "Pisces", "Aries"},
    {"April", 21, "Aries", "Taurus"},
    {"May", 21, "Taurus", "Gemini"},
    {"June", 21, "Gemini", "Cancer"},
    {"July", 21, "Cancer", "Leo"},
    {"August", 21, "Leo", "Virgo"},
    {"September", 21, "Virgo", "Libra"},
    {"October", 21, "Libra", "Scorpio"},
    {"November", 21, "Scorpio", "Sagittarius"},
    {"December", 21, "Sagittarius", "Capricorn"},
}};

// The sun sign for an English month name ("January" .. "December", exact
// case) and a day of that month. Any other month text gives the empty text.
// The day is not checked against the month's length: whether a date exists
// is for the input check of the main window to decide.
std::string GetSunSign(std::string_view monthName, std::int16_t day);

} // namespace velmora
