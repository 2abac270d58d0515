// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

/* A clipboard holder that misbehaves on purpose, for the tests of pasting
 * on X11. It takes the selection named by its first argument (CLIPBOARD,
 * PRIMARY, or XdndSelection for a drop), prints "ready" once it holds it, and answers every request for
 * it the way its second argument says:
 *
 *   silent        never answers
 *   stall         starts a transfer in pieces (INCR) and sends no piece
 *   endless       starts a transfer in pieces and never sends the last one
 *   vanish        sends two pieces of a transfer in pieces, then exits
 *   type <TYPE>   answers at once with eight bytes of type TYPE (format 32
 *                 for INTEGER, 8 otherwise)
 *   text <TEXT>   answers at once with TEXT as UTF8_STRING
 *   pieces <TEXT> sends TEXT as UTF8_STRING in pieces of three bytes, to the
 *                 end
 *   slow [N]      sends N (twenty) pieces of 1000 bytes, 50 ms apart, to the
 *                 end, and prints "sent all" once the last is taken
 *
 * While a transfer in pieces is under way, other requests are refused.
 *
 * With VELMORA_DROP_ON="WINDOW X Y" in the environment it also drags its
 * text onto the X11 window WINDOW at X, Y on the screen, as another
 * program's drag does (XDND version 5, offering UTF8_STRING): it drops once
 * the window accepts, prints "accepted" or "refused" when the window says
 * it has finished, and goes on answering.
 * It ends when another program takes the selection, or when it is killed. */
#include <xcb/xcb.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static xcb_connection_t *c;

static xcb_atom_t atom(const char *name)
{
    xcb_intern_atom_reply_t *r
        = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, (uint16_t)strlen(name), name), NULL);
    xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
    free(r);
    return a;
}

static void message(
    xcb_window_t to, xcb_atom_t type, uint32_t l0, uint32_t l1, uint32_t l2, uint32_t l3, uint32_t l4)
{
    xcb_client_message_event_t m;
    memset(&m, 0, sizeof m);
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = to;
    m.type = type;
    m.data.data32[0] = l0;
    m.data.data32[1] = l1;
    m.data.data32[2] = l2;
    m.data.data32[3] = l3;
    m.data.data32[4] = l4;
    xcb_send_event(c, 0, to, XCB_EVENT_MASK_NO_EVENT, (const char *)&m);
}

static void notify(const xcb_selection_request_event_t *req, xcb_atom_t property)
{
    xcb_selection_notify_event_t n;
    memset(&n, 0, sizeof n);
    n.response_type = XCB_SELECTION_NOTIFY;
    n.time = req->time;
    n.requestor = req->requestor;
    n.selection = req->selection;
    n.target = req->target;
    n.property = property;
    xcb_send_event(c, 0, req->requestor, XCB_EVENT_MASK_NO_EVENT, (const char *)&n);
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr,
            "usage: x11_holder SELECTION silent|stall|endless|vanish|slow [N]|type T|text TEXT|pieces "
            "TEXT\n");
        return 2;
    }
    const char *mode = argv[2];
    const char *arg = argc > 3 ? argv[3] : "";
    c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "x11_holder: no display\n");
        return 1;
    }
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_window_t w = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
        XCB_COPY_FROM_PARENT, 0, NULL);
    const xcb_atom_t selection = atom(argv[1]);
    const xcb_atom_t incr = atom("INCR");
    const xcb_atom_t utf8 = atom("UTF8_STRING");
    xcb_set_selection_owner(c, w, selection, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t *owner
        = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), NULL);
    if (!owner || owner->owner != w) {
        fprintf(stderr, "x11_holder: could not take %s\n", argv[1]);
        return 1;
    }
    free(owner);
    printf("ready\n");
    fflush(stdout);

    /* A drag onto another window: enter and move there at once. */
    xcb_window_t target = XCB_NONE;
    const xcb_atom_t xdndStatus = atom("XdndStatus");
    const xcb_atom_t xdndDrop = atom("XdndDrop");
    const xcb_atom_t xdndFinished = atom("XdndFinished");
    int dropped = 0;
    const char *dropOn = getenv("VELMORA_DROP_ON");
    if (dropOn) {
        unsigned long window = 0;
        int x = 0, y = 0;
        if (sscanf(dropOn, "%lu %d %d", &window, &x, &y) != 3) {
            fprintf(stderr, "x11_holder: VELMORA_DROP_ON is not \"WINDOW X Y\"\n");
            return 2;
        }
        target = (xcb_window_t)window;
        message(target, atom("XdndEnter"), w, 5u << 24, utf8, 0, 0);
        message(target, atom("XdndPosition"), w, 0, ((uint32_t)x << 16) | (uint32_t)y, XCB_CURRENT_TIME,
            atom("XdndActionCopy"));
        xcb_flush(c);
    }

    /* The one transfer in pieces under way: where it goes and how far it is. */
    xcb_window_t requestor = XCB_NONE;
    xcb_atom_t property = XCB_NONE;
    size_t sent = 0;
    static char piece[65536];
    memset(piece, 'e', sizeof piece);

    xcb_generic_event_t *e;
    while ((e = xcb_wait_for_event(c))) {
        switch (e->response_type & 0x7f) {
        case XCB_SELECTION_CLEAR:
            return 0;
        case XCB_CLIENT_MESSAGE: {
            const xcb_client_message_event_t *m = (xcb_client_message_event_t *)e;
            if (target == XCB_NONE || m->data.data32[0] != target)
                break;
            if (m->type == xdndStatus && !dropped) {
                /* Dropped whether or not the window accepts: one that does
                 * not says so in its answer to the drop. */
                message(target, xdndDrop, w, 0, XCB_CURRENT_TIME, 0, 0);
                dropped = 1;
            } else if (m->type == xdndFinished) {
                printf("%s\n", m->data.data32[1] & 1 ? "accepted" : "refused");
                fflush(stdout);
            }
            break;
        }
        case XCB_SELECTION_REQUEST: {
            const xcb_selection_request_event_t *req = (xcb_selection_request_event_t *)e;
            const xcb_atom_t prop = req->property ? req->property : req->target;
            if (!strcmp(mode, "silent")) {
                break;
            } else if (requestor != XCB_NONE) {
                /* One transfer at a time: another request, such as the
                 * toolkit's own question for the targets, is refused. */
                notify(req, XCB_NONE);
            } else if (!strcmp(mode, "text")) {
                xcb_change_property(
                    c, XCB_PROP_MODE_REPLACE, req->requestor, prop, utf8, 8, (uint32_t)strlen(arg), arg);
                notify(req, prop);
            } else if (!strcmp(mode, "type")) {
                const xcb_atom_t type = atom(arg);
                const int words = type == XCB_ATOM_INTEGER;
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, req->requestor, prop, type, words ? 32 : 8,
                    words ? 2 : 8, "DCBAECBA");
                notify(req, prop);
            } else {
                const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(c, req->requestor, XCB_CW_EVENT_MASK, &events);
                const uint32_t size = 100000000;
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, req->requestor, prop, incr, 32, 1, &size);
                notify(req, prop);
                requestor = req->requestor;
                property = prop;
                sent = 0;
            }
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            const xcb_property_notify_event_t *p = (xcb_property_notify_event_t *)e;
            if (p->window != requestor || p->atom != property || p->state != XCB_PROPERTY_DELETE)
                break;
            if (!strcmp(mode, "stall")) {
                break;
            } else if (!strcmp(mode, "endless")) {
                xcb_change_property(
                    c, XCB_PROP_MODE_REPLACE, requestor, property, utf8, 8, sizeof piece, piece);
            } else if (!strcmp(mode, "vanish")) {
                if (sent == 2)
                    return 0;
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, utf8, 8, 1000, piece);
                ++sent;
            } else if (!strcmp(mode, "slow")) {
                const size_t pieces = argc > 3 ? (size_t)atoi(arg) : 20;
                if (sent > pieces) {
                    requestor = XCB_NONE;
                    printf("sent all\n");
                    fflush(stdout);
                    break;
                }
                usleep(50000);
                xcb_change_property(
                    c, XCB_PROP_MODE_REPLACE, requestor, property, utf8, 8, sent < pieces ? 1000 : 0, piece);
                ++sent;
            } else if (!strcmp(mode, "pieces")) {
                const size_t length = strlen(arg);
                const size_t n = sent < length ? (length - sent < 3 ? length - sent : 3) : 0;
                xcb_change_property(
                    c, XCB_PROP_MODE_REPLACE, requestor, property, utf8, 8, (uint32_t)n, arg + sent);
                sent += n;
                if (n == 0)
                    requestor = XCB_NONE;
            }
            break;
        }
        case 0:
            /* An error: the window a transfer went to is gone before its end. */
            if (requestor != XCB_NONE) {
                printf("cut off\n");
                fflush(stdout);
                requestor = XCB_NONE;
            }
            break;
        default:
            break;
        }
        free(e);
        xcb_flush(c);
    }
    return 0;
}
