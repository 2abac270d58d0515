#pragma once

// Tests of the Unix lock files: a file system that keeps no locks, without
// mounting one.

#include "posix_lock_file.h"

#include <QByteArray>

#include <cerrno>
#include <climits>
#include <sys/file.h>
#include <unistd.h>

// While it lives, flock() answers `error` for every file under `folder`,
// as a file system without locks does.
class NoLocksUnder {
public:
    NoLocksUnder(const QByteArray &folder, int error)
    {
        velmora::platform::SetFlockForTest([folder, error](int fd, int operation) {
            char target[PATH_MAX];
            const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
            const ssize_t size = ::readlink(link.constData(), target, sizeof target);
            const QByteArray path(target, size > 0 ? size : 0);
            if (path == folder || path.startsWith(folder + '/')) {
                errno = error;
                return -1;
            }
            return ::flock(fd, operation);
        });
    }
    ~NoLocksUnder() { velmora::platform::SetFlockForTest({}); }
    NoLocksUnder(const NoLocksUnder &) = delete;
    NoLocksUnder &operator=(const NoLocksUnder &) = delete;
};
