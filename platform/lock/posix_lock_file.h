// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

#include <functional>

#include <sys/stat.h>

namespace velmora::platform {

// The one way this program takes a lock on Linux and other Unix systems,
// shared by the single-copy lock and the settings file's lock: flock() on a
// plain file of this user, which the system lets go of when the process
// ends, however it ends.
//
// Whatever else of this user lies at the lock's path (a pipe, a device, a
// link to either, a folder, a second name of some other file, a file that
// no live process holds) is never read, written or waited on: it is set
// aside, a link or a node removed, a folder removed or renamed
// (<path>.stale-<pid>-<inode>, removed a day later). What belongs to
// another user is never removed or renamed. A plain file is only ever
// removed while this process holds its system lock, so a file that a live
// process holds is never taken away, whatever fails on the way: where that
// cannot be told (no file descriptor left, no memory), the answer is
// Unknown, never "free".
//
// The file says which process holds it in the form QLockFile writes (pid,
// program, host, machine id, boot id, a line each), so that older versions
// of the program, whose QLockFile takes the same file and also holds flock()
// on it, see a live owner and wait, as this one waits for theirs.

enum class LockTry {
    Locked, // this process now holds the lock
    Busy, // a live process of this user holds it
    Unknown, // whether a live process holds it could not be told
    Unsupported, // the file system takes no flock() here; nothing is left behind
    Failed, // nobody holds it, and no lock can be made here
};

// One try at the lock at `path`, without waiting for a holder. On Locked,
// `fd` is the open, locked file and `file` its status. `folderWaitMs`
// bounds the wait for other processes that are looking at the same folder
// at the same moment.
LockTry TryLockFile(const QByteArray &path, int &fd, struct stat &file, int folderWaitMs);

// Gives up a lock that TryLockFile took: the file is removed while still
// locked (when it still bears the name), then closed, so that a process
// waiting on this very file sees that it lost its name and makes a new one.
void UnlockFile(const QByteArray &path, int &fd);

bool SameFile(const struct stat &a, const struct stat &b);

// How long an entry set aside beside a lock stays before a later lock
// removes it.
constexpr int SetAsideKeptSeconds = 24 * 60 * 60;

// Test seam: while set, every flock() of the lock code goes through this
// (a file system without locks is a mount that tests cannot make).
void SetFlockForTest(std::function<int(int fd, int operation)> call);

} // namespace velmora::platform
