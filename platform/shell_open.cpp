#include "shell_open.h"

#include <QDesktopServices>
#include <QUrl>

namespace velmora::platform {

void ShellOpen(const QString &address)
{
    // The address is handed over as it stands: TolerantMode would rewrite
    // characters, and the callers build exactly the address they mean.
    QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

} // namespace velmora::platform
