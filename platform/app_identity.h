// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace velmora::platform {

// Shown by every message box that is given no title of its own.
inline const QString ApplicationTitle = QStringLiteral("Velmora Biblical Astrology");

// The name the program's settings and its instance lock are kept under: the
// executable's file name without extension, "VelmoraFreeBiblicalAstrology"
// for the installed program.
QString ExecutableBaseName();

// The program's application id, "example.velmora.FreeBiblicalAstrology",
// set with the build (VELMORA_APP_ID): its desktop entry is <id>.desktop.
QString DesktopId();

} // namespace velmora::platform
