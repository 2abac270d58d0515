// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sun_sign.h"

namespace velmora {

// Each month row splits at boundaryDay: for example, March 20 gives Pisces and March 21 gives
// Aries.
std::string GetSunSign(std::string_view monthName, std::int16_t day)
{
    // This is a linear scan, and the first exact, case-sensitive name match decides the result.
    for (const MonthBoundary &row : MonthBoundaryTable) {
        if (row.monthName == monthName)
            return std::string(day < row.boundaryDay ? row.earlierSign : row.laterSign);
    }
    // No row matched, for example "january" or "Jan".
    return {};
}

} // namespace velmora
