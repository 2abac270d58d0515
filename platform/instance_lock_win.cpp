// The single-copy lock on Windows.
#include "instance_lock_p.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include <memory>

namespace velmora::platform {

// On Windows the system lock of a QLockFile dies with its process, and the
// file sits in the user's own application-data folder.
InstanceLock::Impl::Outcome InstanceLock::Impl::acquire()
{
    lock = std::make_unique<QLockFile>(path);
    // A running copy keeps its lock for hours; age alone never makes it stale.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return Outcome::Held;
    if (lock->error() != QLockFile::LockFailedError)
        return Outcome::Unguarded;
    return Outcome::Refused;
}

void InstanceLock::Impl::unlock()
{
    if (lock)
        lock->unlock();
}

QString InstanceLock::Impl::defaultFolder(const QString &)
{
    const QString folder = QDir::tempPath();
    return QFileInfo(folder).isDir() ? folder : QString();
}

} // namespace velmora::platform
