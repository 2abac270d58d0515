#pragma once

// Private to the single-copy lock: what instance_lock.cpp shares with the
// half for each system, instance_lock_unix.cpp or instance_lock_win.cpp,
// which CMake picks.

#include "instance_lock.h"

#include <QString>

#include <memory>

#ifdef Q_OS_WIN
#include <QLockFile>
#endif

namespace velmora::platform {

struct InstanceLock::Impl {
    enum class Outcome { Held, Refused, Unguarded };

    QString path;
#ifdef Q_OS_WIN
    std::unique_ptr<QLockFile> lock;
    // Held with the lock: the mutex the installer looks for (see
    // instance_lock_win.cpp).
    void *runningMutex = nullptr;
#else
    int fd = -1;
#endif

    // Defined by each system's half.
    Outcome acquire();
    void unlock();

    // Where the lock goes when no folder is given: empty when nowhere.
    static QString defaultFolder(const QString &name);
};

} // namespace velmora::platform
