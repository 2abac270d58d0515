// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <memory>

namespace velmora::platform {

// Tells whether another copy of the program is running, by holding a lock
// for as long as this copy lives. Only a lock that a live copy of this user
// holds counts: whatever else of this user lies at a lock file's place (a
// file left by a copy that crashed, an empty or damaged file, a folder, a
// link, a pipe) is stale and replaced, and nothing another user does can
// refuse this user's start or let a second copy in. Where it cannot be told
// whether a live copy holds the lock (no file descriptor left, say), the
// start is refused. Where no lock can be made at all (a path too long to
// form, a file system without locks), the copy runs unguarded: two copies
// are a lesser harm than a program that never starts again.
//
// On Windows the lock is a mutex of the user's logon session, which
// Windows gives up when the copy ends, however it ends: no file is made,
// `folder` is not used and path() is the mutex's name.
class InstanceLock {
public:
    // `name` defaults to the executable's base name. Without a `folder`, the
    // lock is the system's own per-user one, the same whatever the
    // environment (on Linux a name in the abstract socket namespace, see
    // instance_lock_unix.cpp; on Windows a mutex, see below);
    // with one, a lock file `name`.lock there, in a folder that other users
    // cannot write to.
    explicit InstanceLock(const QString &name = {}, const QString &folder = {});
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // False only when another running copy holds the lock; true when this
    // copy now holds it or when no lock could be made.
    bool tryAcquire();

    // True while this object holds the lock.
    bool held() const;

    // Gives the lock up and removes its file, if it has one.
    void release();

    QString path() const;

    struct Impl;

private:
    std::unique_ptr<Impl> d_;
};

// Gives up every lock this process holds and removes their files. The end of
// the process calls it, whichever way the process ends while code still
// runs (EndProcess, exit, a return from main).
void ReleaseInstanceLocks();

} // namespace velmora::platform
