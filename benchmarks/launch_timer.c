// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

/* Starts a program and reports how long it took, from just before the
 * process was created to the moment its first top-level window was mapped
 * on the X display, and with --first-paint also to the moment that window
 * first showed drawn content. The program is left running; its pid is
 * printed too.
 *
 *   launch_timer [--first-paint] <timeout-ms> <program> [args...]
 * prints: <ms to map> <pid>, or <ms to map> <ms to first paint> <pid>
 *
 * First paint: from the map on, the window's pixels are read back from the
 * X server every few milliseconds until they are no longer all of one
 * colour. Before the program draws, the window shows its background or,
 * with none, the screen behind it, which this tool makes plain black; an
 * erase to one colour does not count either. So what is measured is the
 * first frame with content (text, lines, a picture) that reached the
 * display, whoever draws it: Qt through xcb, or Wine on behalf of a Windows
 * program. Its resolution is the poll interval, 4 ms.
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

static void sleep_ms(int ms)
{
    struct timespec t = { 0, ms * 1000000L };
    nanosleep(&t, NULL);
}

/* Whether the window's pixels are of more than one colour; -1 when the
 * window cannot be read (gone, or not viewable yet). */
static int has_content(xcb_connection_t *c, xcb_window_t window)
{
    xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), NULL);
    if (!geometry)
        return -1;
    const uint16_t width = geometry->width, height = geometry->height;
    free(geometry);
    xcb_get_image_reply_t *image = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, width, height, ~0u), NULL);
    if (!image)
        return -1;
    const uint32_t *pixels = (const uint32_t *)xcb_get_image_data(image);
    const int count = xcb_get_image_data_length(image) / 4;
    int content = 0;
    for (int i = 1; i < count && !content; ++i)
        content = (pixels[i] & 0xffffff) != (pixels[0] & 0xffffff);
    free(image);
    return content;
}

/* The figures go out at once: the caller reads them while the program,
 * which shares the pipe, is still running. */
static int finish(xcb_connection_t *c)
{
    fflush(stdout);
    xcb_disconnect(c);
    return 0;
}

int main(int argc, char **argv)
{
    int first = 1;
    const int first_paint = argc > 1 && strcmp(argv[1], "--first-paint") == 0;
    if (first_paint)
        ++first;
    if (argc < first + 2) {
        fprintf(stderr, "usage: launch_timer [--first-paint] <timeout-ms> <program> [args...]\n");
        return 2;
    }
    const double timeout = atof(argv[first]);
    char **command = argv + first + 1;
    xcb_connection_t *c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "launch_timer: cannot open the display\n");
        return 2;
    }
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (first_paint && screen->root_depth != 24) {
        fprintf(stderr, "launch_timer: --first-paint reads 24-bit screens only\n");
        return 2;
    }
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    if (first_paint) {
        /* A window that is not drawn yet shows the screen behind it. */
        xcb_change_window_attributes(c, screen->root, XCB_CW_BACK_PIXEL, &screen->black_pixel);
        xcb_clear_area(c, 0, screen->root, 0, 0, 0, 0);
    }
    xcb_flush(c);

    const double start = now_ms();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(command[0], command);
        _exit(127);
    }
    if (pid < 0)
        return 2;

    const int fd = xcb_get_file_descriptor(c);
    xcb_window_t mapped = XCB_NONE;
    double map_ms = 0;
    while (mapped == XCB_NONE && now_ms() - start < timeout) {
        xcb_generic_event_t *e;
        while (mapped == XCB_NONE && (e = xcb_poll_for_event(c))) {
            const int type = e->response_type & ~0x80;
            if (type == XCB_MAP_NOTIFY) {
                const xcb_map_notify_event_t *map = (const xcb_map_notify_event_t *)e;
                if (map->event == screen->root && !map->override_redirect) {
                    map_ms = now_ms() - start;
                    mapped = map->window;
                }
            }
            free(e);
        }
        if (mapped != XCB_NONE)
            break;
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        struct timeval tv = { 0, 10000 };
        select(fd + 1, &set, NULL, NULL, &tv);
    }
    if (mapped != XCB_NONE && !first_paint) {
        printf("%.1f %d\n", map_ms, (int)pid);
        return finish(c);
    }
    while (mapped != XCB_NONE && now_ms() - start < timeout) {
        const double before = now_ms();
        if (has_content(c, mapped) == 1) {
            /* The frame arrived between the last read and this one. */
            printf("%.1f %.1f %d\n", map_ms, before - start, (int)pid);
            return finish(c);
        }
        sleep_ms(4);
    }
    xcb_disconnect(c);
    kill(pid, SIGKILL);
    fprintf(stderr, "launch_timer: no %s within %.0f ms\n", mapped == XCB_NONE ? "window" : "drawn window",
        timeout);
    return 1;
}
