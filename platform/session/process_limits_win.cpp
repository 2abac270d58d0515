// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process_end.h"

namespace velmora::platform {

// Windows has no signal for a file-size limit: a write past a quota fails.
void AnswerFileSizeLimitWithErrors() { }

} // namespace velmora::platform
