// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Built where the broken platform plugin cannot find it.
extern "C" int velmora_absent_library_function()
{
    return 0;
}
