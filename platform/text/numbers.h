// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <optional>

namespace velmora::platform {

// Reads a whole number the way the user writes numbers (their locale, or
// plain C notation), rounding a fraction to the nearest whole number and a
// half to the even one. Nothing when the text is not a number or the result
// does not fit a signed 32-bit value.
std::optional<qint32> TextToInt32(const QString &text);

} // namespace velmora::platform
