// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "font_warm_up.h"

#if defined(VELMORA_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>

#include <future>
#include <system_error>
#endif

namespace velmora::platform {

#if defined(VELMORA_HAVE_FONTCONFIG)

namespace {

std::future<void> &warmUp()
{
    static std::future<void> reading;
    return reading;
}

} // namespace

void StartFontWarmUp()
{
    if (warmUp().valid())
        return;
    try {
        warmUp() = std::async(std::launch::async, [] { FcInit(); });
    } catch (const std::system_error &) {
        // No thread to be had: Qt reads the configuration itself, as it
        // would without this.
    }
}

void AwaitFontWarmUp()
{
    if (warmUp().valid())
        warmUp().wait();
}

#else

void StartFontWarmUp() {}
void AwaitFontWarmUp() {}

#endif

} // namespace velmora::platform
