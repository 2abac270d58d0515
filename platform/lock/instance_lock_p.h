// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Private to the single-copy lock: what instance_lock.cpp shares with the
// half for each system, instance_lock_unix.cpp or instance_lock_win.cpp,
// which CMake picks.

#include "instance_lock.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

#ifdef Q_OS_WIN
#include <string>
#endif

namespace velmora::platform {

struct InstanceLock::Impl {
    enum class Outcome { Held, Refused, Unguarded };

    // Defined by each system's half. `name` is the lock file's name without
    // ".lock"; `folder` the folder asked for, empty for the system's own
    // places.
    Impl(const QString &name, const QString &folder);

    Outcome acquire();
    void unlock();

    // Where the lock is held, else where it goes first; empty when nowhere.
    QString path() const;

#ifdef Q_OS_WIN
    // The mutex's name, empty when there is none to take; its handle while
    // this copy owns it (see instance_lock_win.cpp).
    std::wstring mutexName;
    void *mutex = nullptr;
#else
    // Paths are kept as the bytes the environment gave, whatever their
    // encoding: a name decoded and encoded again may be another folder.
    QByteArray fileName;
    // The per-user name in the system's abstract socket namespace that the
    // running copy is bound to; empty when the lock was asked for in a
    // given folder.
    QByteArray socketName;
    int socketFd = -1;
    void *acceptor = nullptr; // the QSocketNotifier that answers later starts
    // Where a lock file goes: the folder given, or, when the name is taken
    // by another user, the user's own fixed place.
    struct Place {
        QByteArray folder;
        enum Kind {
            Given, // used as it is, if it is this user's alone
            Made, // the program's own, made in a folder that is there
            MadeWithParent, // the same, its parent folder made first if need be
        } kind;
    };
    QList<Place> places;
    QByteArray heldPath;
    int fd = -1;
#endif
};

} // namespace velmora::platform
