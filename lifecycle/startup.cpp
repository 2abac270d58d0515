#include "startup.h"

#include "frm_main.h"
#include "instance_lock.h"
#include "message_box.h"
#include "random_source.h"

namespace velmora::lifecycle {

bool RunStartup()
{
    static platform::InstanceLock guard;
    if (!guard.tryAcquire()) {
        platform::MessageBox(QStringLiteral("Application is already running"), platform::MbInformation);
        return false;
    }
    platform::SeedRandomFromTimer();
    auto *main = new ui::frmMain;
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->show();
    return true;
}

} // namespace velmora::lifecycle
