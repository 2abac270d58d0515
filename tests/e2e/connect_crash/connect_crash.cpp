// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Loaded ahead of everything (LD_PRELOAD) into the real program by the
// display-loss test: the first connection to the X display that the process
// makes is followed by a crash, as the toolkit's X11 plugin crashes when the
// server goes away at the wrong moment of its connection.
//   VELMORA_CRASH_AFTER_CONNECT=now         crash at once, the display alive
//   VELMORA_CRASH_AFTER_CONNECT=after-loss  create the file named by
//       VELMORA_CRASH_READY, wait (10 s at most) until the server has hung
//       up the connection, then crash
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

struct xcb_connection_t;

extern "C" xcb_connection_t *xcb_connect(const char *display, int *screen)
{
    using Connect = xcb_connection_t *(*)(const char *, int *);
    using Descriptor = int (*)(xcb_connection_t *);
    static const auto real = reinterpret_cast<Connect>(dlsym(RTLD_NEXT, "xcb_connect"));
    static bool done = false;
    xcb_connection_t *connection = real(display, screen);
    const char *mode = std::getenv("VELMORA_CRASH_AFTER_CONNECT");
    if (done || !mode)
        return connection;
    done = true;
    if (std::strcmp(mode, "after-loss") == 0) {
        const auto descriptor = reinterpret_cast<Descriptor>(dlsym(RTLD_NEXT, "xcb_get_file_descriptor"));
        if (const char *ready = std::getenv("VELMORA_CRASH_READY"))
            ::close(::open(ready, O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
        pollfd watched { descriptor(connection), POLLRDHUP, 0 };
        ::poll(&watched, 1, 10000);
    }
    std::raise(SIGSEGV);
    return connection;
}
