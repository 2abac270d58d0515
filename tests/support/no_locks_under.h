// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Shared by the tests of the Unix lock files: a file system that keeps no
// locks, without mounting one, the errors such a file system answers, and
// what a folder holds.

#include "posix_lock_file.h"

#include <QByteArray>
#include <QList>
#include <QTest>

#include <algorithm>

#include <cerrno>
#include <climits>
#include <dirent.h>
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

// The rows of a `_data()` function: each error a file system without locks
// answers flock() with, in a column "error".
inline void addNoLockErrorRows()
{
    QTest::addColumn<int>("error");
    QTest::newRow("ENOLCK, as some FUSE file systems answer") << ENOLCK;
    QTest::newRow("EOPNOTSUPP") << EOPNOTSUPP;
    QTest::newRow("ENOSYS") << ENOSYS;
}

// The names in a folder, as bytes, sorted.
inline QList<QByteArray> entries(const QByteArray &folder)
{
    QList<QByteArray> names;
    if (DIR *dir = ::opendir(folder.constData())) {
        while (const dirent *entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names << name;
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}
