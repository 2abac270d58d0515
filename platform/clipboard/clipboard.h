// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QMimeData;

namespace velmora::platform {

// Marks clipboard data as put there by this program.
void MarkAsOurs(QMimeData *data);

// Empties the system clipboard, but only when what it holds was put there by
// this program: text copied in another program is never thrown away.
void EmptyClipboardIfOurs();

} // namespace velmora::platform
