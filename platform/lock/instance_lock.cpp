// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "instance_lock_p.h"

#include "app_identity.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace velmora::platform {

namespace {

// The locks this process holds. Never destroyed, so that it is still there
// for the last lock given up while the process ends, whatever the order in
// which static objects go.
std::vector<InstanceLock::Impl *> &heldLocks()
{
    static auto *locks = new std::vector<InstanceLock::Impl *>;
    return *locks;
}

// Guards that list. The process may be ended from several threads at once
// (when the display goes, more than one of the toolkit's threads can see it
// and each ends the process), and each gives the locks up on the way: one
// does, the others wait until the files are gone. Recursive, as giving up a
// lock may print a warning whose handler gives up the locks again. Never
// destroyed, like the list.
std::recursive_mutex &heldLocksGuard()
{
    static auto *guard = new std::recursive_mutex;
    return *guard;
}

void releaseAtExit()
{
    ReleaseInstanceLocks();
}

} // namespace

InstanceLock::InstanceLock(const QString &name, const QString &folder)
    : d_(std::make_unique<Impl>(name.isEmpty() ? ExecutableBaseName() : name, folder))
{
}

InstanceLock::~InstanceLock()
{
    release();
}

QString InstanceLock::path() const
{
    return d_->path();
}

bool InstanceLock::held() const
{
    const std::lock_guard guard(heldLocksGuard());
    return std::find(heldLocks().begin(), heldLocks().end(), d_.get()) != heldLocks().end();
}

bool InstanceLock::tryAcquire()
{
    if (held())
        return true;
    switch (d_->acquire()) {
    case Impl::Outcome::Refused:
        return false;
    case Impl::Outcome::Unguarded:
        return true;
    case Impl::Outcome::Held:
        break;
    }
    static const bool registered = std::atexit(releaseAtExit) == 0;
    Q_UNUSED(registered);
    const std::lock_guard guard(heldLocksGuard());
    heldLocks().push_back(d_.get());
    return true;
}

void InstanceLock::release()
{
    const std::lock_guard guard(heldLocksGuard());
    auto &locks = heldLocks();
    const auto found = std::find(locks.begin(), locks.end(), d_.get());
    if (found == locks.end())
        return;
    locks.erase(found);
    d_->unlock();
}

void ReleaseInstanceLocks()
{
    const std::lock_guard guard(heldLocksGuard());
    auto &locks = heldLocks();
    while (!locks.empty()) {
        InstanceLock::Impl *lock = locks.back();
        locks.pop_back();
        lock->unlock();
    }
}

} // namespace velmora::platform
