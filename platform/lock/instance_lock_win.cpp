// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The single-copy lock on Windows.
#include "instance_lock_p.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include <memory>
#include <string>

#include <windows.h>

namespace velmora::platform {

// On Windows the system lock of a QLockFile dies with its process, and the
// file sits in the user's own application-data folder.
//
// While it holds the lock, the copy also holds a mutex named after the
// program ("VelmoraFreeBiblicalAstrology", in the session's namespace): the
// Windows way for an installer or uninstaller to see that the program runs
// before it touches a file (packaging/windows/installer.nsi looks for it).
// Windows removes the mutex with its last handle, so a copy that crashed
// leaves none behind.
InstanceLock::Impl::Impl(const QString &name, const QString &folder)
{
    const QString dir = folder.isEmpty() ? QDir::tempPath() : folder;
    if (folder.isEmpty() && !QFileInfo(dir).isDir())
        return;
    lockPath = QDir(dir).filePath(name + QStringLiteral(".lock"));
}

QString InstanceLock::Impl::path() const
{
    return lockPath;
}

InstanceLock::Impl::Outcome InstanceLock::Impl::acquire()
{
    if (lockPath.isEmpty())
        return Outcome::Unguarded;
    lock = std::make_unique<QLockFile>(lockPath);
    // A running copy keeps its lock for hours; age alone never makes it stale.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        const std::wstring name = QFileInfo(lockPath).completeBaseName().toStdWString();
        runningMutex = ::CreateMutexW(nullptr, FALSE, name.c_str());
        return Outcome::Held;
    }
    if (lock->error() != QLockFile::LockFailedError)
        return Outcome::Unguarded;
    return Outcome::Refused;
}

void InstanceLock::Impl::unlock()
{
    if (runningMutex) {
        ::CloseHandle(runningMutex);
        runningMutex = nullptr;
    }
    if (lock)
        lock->unlock();
}

} // namespace velmora::platform
