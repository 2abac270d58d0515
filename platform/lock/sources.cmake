# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The single-copy lock; on the systems other than Windows it rests on a
# POSIX lock file, which the settings store uses too.
platform_sources(instance_lock.cpp instance_lock_p.h
                 UNIX instance_lock_unix.cpp posix_lock_file.cpp posix_lock_file.h
                 WIN instance_lock_win.cpp)
