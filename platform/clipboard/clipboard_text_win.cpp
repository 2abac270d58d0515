// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clipboard_text_p.h"

namespace velmora::platform {

// Windows hands the clipboard over through the toolkit.
std::optional<QString> SelectionTextDirectly(
    const char *, qsizetype, const LateText &, std::chrono::milliseconds)
{
    return std::nullopt;
}

void FinishClipboardTransfers(std::chrono::milliseconds) { }

std::size_t ClipboardTransfersUnderWay()
{
    return 0;
}

} // namespace velmora::platform
