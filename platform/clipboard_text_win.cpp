#include "clipboard_text_p.h"

namespace velmora::platform {

// Windows hands the clipboard over through the toolkit.
std::optional<QString> ClipboardTextDirectly(
    QClipboard &, QClipboard::Mode, qsizetype, std::chrono::milliseconds)
{
    return std::nullopt;
}

} // namespace velmora::platform
