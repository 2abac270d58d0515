/* Starts a program and reports how long it took, from just before the
 * process was created to the moment its first top-level window was mapped
 * on the X display. The program is left running; its pid is printed too.
 *
 *   launch_timer <timeout-ms> <program> [args...]
 * prints: <milliseconds> <pid>
 */
#define _POSIX_C_SOURCE 200809L
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: launch_timer <timeout-ms> <program> [args...]\n");
        return 2;
    }
    const double timeout = atof(argv[1]);
    xcb_connection_t *c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "launch_timer: cannot open the display\n");
        return 2;
    }
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    const double start = now_ms();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[2], argv + 2);
        _exit(127);
    }
    if (pid < 0)
        return 2;

    const int fd = xcb_get_file_descriptor(c);
    while (now_ms() - start < timeout) {
        xcb_generic_event_t *e;
        while ((e = xcb_poll_for_event(c))) {
            const int type = e->response_type & ~0x80;
            if (type == XCB_MAP_NOTIFY) {
                const xcb_map_notify_event_t *map = (const xcb_map_notify_event_t *)e;
                if (map->event == screen->root && !map->override_redirect) {
                    printf("%.1f %d\n", now_ms() - start, (int)pid);
                    free(e);
                    return 0;
                }
            }
            free(e);
        }
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        struct timeval tv = {0, 10000};
        select(fd + 1, &set, NULL, NULL, &tv);
    }
    kill(pid, SIGKILL);
    fprintf(stderr, "launch_timer: no window within %.0f ms\n", timeout);
    return 1;
}
