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
//   VELMORA_CRASH_AFTER_CONNECT=lost  no crash: at the toolkit's first
//       round trip, the last step of its set-up, create the file named by
//       VELMORA_CRASH_READY and wait (10 s at most) until the server has
//       hung up, then let the toolkit go on with a connection that is gone
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

struct xcb_connection_t;

namespace {

using Descriptor = int (*)(xcb_connection_t *);

void waitForHangUp(int fd)
{
    if (const char *ready = std::getenv("VELMORA_CRASH_READY"))
        ::close(::open(ready, O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    pollfd watched { fd, POLLRDHUP, 0 };
    ::poll(&watched, 1, 10000);
}

} // namespace

// The toolkit's first round trip on its connection (the X11 plugin's last
// step of its set-up), held back until the server has hung up.
struct xcb_get_input_focus_cookie_t {
    unsigned int sequence;
};

extern "C" xcb_get_input_focus_cookie_t xcb_get_input_focus(xcb_connection_t *connection)
{
    using Ask = xcb_get_input_focus_cookie_t (*)(xcb_connection_t *);
    static const auto real = reinterpret_cast<Ask>(dlsym(RTLD_NEXT, "xcb_get_input_focus"));
    static bool done = false;
    const char *mode = std::getenv("VELMORA_CRASH_AFTER_CONNECT");
    if (!done && mode && std::strcmp(mode, "lost") == 0) {
        done = true;
        const auto descriptor = reinterpret_cast<Descriptor>(dlsym(RTLD_NEXT, "xcb_get_file_descriptor"));
        waitForHangUp(descriptor(connection));
    }
    return real(connection);
}

extern "C" xcb_connection_t *xcb_connect(const char *display, int *screen)
{
    using Connect = xcb_connection_t *(*)(const char *, int *);
    static const auto real = reinterpret_cast<Connect>(dlsym(RTLD_NEXT, "xcb_connect"));
    static bool done = false;
    xcb_connection_t *connection = real(display, screen);
    const char *mode = std::getenv("VELMORA_CRASH_AFTER_CONNECT");
    if (done || !mode || std::strcmp(mode, "lost") == 0)
        return connection;
    done = true;
    if (std::strcmp(mode, "after-loss") == 0) {
        const auto descriptor = reinterpret_cast<Descriptor>(dlsym(RTLD_NEXT, "xcb_get_file_descriptor"));
        waitForHangUp(descriptor(connection));
    }
    std::raise(SIGSEGV);
    return connection;
}
