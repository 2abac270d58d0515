#include "clipboard_text_p.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QGuiApplication>

#include <poll.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace velmora::platform {

namespace {

struct FreeDeleter {
    void operator()(void *p) const { std::free(p); }
};
template <class T> using Reply = std::unique_ptr<T, FreeDeleter>;

// One request for the selection's text over a connection of its own, so that
// the toolkit's connection, which waits up to five seconds at every step and
// keeps all that arrives, is never involved. What arrives beyond `maxBytes`
// stays with the X server.
class X11TextRequest {
public:
    X11TextRequest(QByteArray displayName, std::chrono::milliseconds wait)
        : deadline_(wait)
    {
        connection_ = xcb_connect(displayName.isEmpty() ? nullptr : displayName.constData(), &screenNumber_);
    }

    ~X11TextRequest()
    {
        if (window_)
            xcb_destroy_window(connection_, window_);
        xcb_disconnect(connection_);
    }

    // The bytes of the selection's text in `target`'s encoding, at most
    // `maxBytes` of them; false if the holder gave none in time.
    bool read(const char *selectionName, const char *targetName, qsizetype maxBytes, QByteArray *bytes,
        xcb_atom_t *type)
    {
        if (xcb_connection_has_error(connection_) || !makeWindow())
            return false;
        const xcb_atom_t selection = atom(selectionName);
        const xcb_atom_t target = atom(targetName);
        const xcb_atom_t incremental = atom("INCR");
        if (!selection || !target || !incremental)
            return false;
        xcb_convert_selection(connection_, window_, selection, target, property_, XCB_CURRENT_TIME);
        xcb_flush(connection_);

        const auto notified = waitFor([this](xcb_generic_event_t *e) {
            return (e->response_type & 0x7f) == XCB_SELECTION_NOTIFY
                && reinterpret_cast<xcb_selection_notify_event_t *>(e)->requestor == window_;
        });
        if (!notified
            || reinterpret_cast<xcb_selection_notify_event_t *>(notified.get())->property == XCB_NONE)
            return false;

        Reply<xcb_get_property_reply_t> first = property(maxBytes);
        if (!first)
            return false;
        if (first->type != incremental) {
            *type = first->type;
            append(first.get(), maxBytes, bytes);
            xcb_delete_property(connection_, window_, property_);
            xcb_flush(connection_);
            return true;
        }
        // Sent in pieces: each piece is asked for by deleting the last one,
        // and no more are asked for once enough has come.
        xcb_delete_property(connection_, window_, property_);
        xcb_flush(connection_);
        while (bytes->size() < maxBytes) {
            const auto piece = waitFor([this](xcb_generic_event_t *e) {
                if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                    return false;
                const auto *p = reinterpret_cast<xcb_property_notify_event_t *>(e);
                return p->window == window_ && p->atom == property_ && p->state == XCB_PROPERTY_NEW_VALUE;
            });
            if (!piece)
                return !bytes->isEmpty();
            Reply<xcb_get_property_reply_t> value = property(maxBytes - bytes->size());
            if (!value)
                return false;
            *type = value->type;
            if (xcb_get_property_value_length(value.get()) == 0)
                break;
            append(value.get(), maxBytes, bytes);
            xcb_delete_property(connection_, window_, property_);
            xcb_flush(connection_);
        }
        return true;
    }

    xcb_atom_t atom(const char *name)
    {
        const auto cookie = xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name);
        Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection_, cookie, nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

private:
    bool makeWindow()
    {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (int i = 0; i < screenNumber_ && screens.rem; ++i)
            xcb_screen_next(&screens);
        if (!screens.rem)
            return false;
        property_ = atom("VELMORA_PASTE");
        window_ = xcb_generate_id(connection_);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screens.data->root, 0, 0, 1, 1, 0,
            XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        return property_ != XCB_ATOM_NONE;
    }

    // The property's value, no more than `maxBytes` of it.
    Reply<xcb_get_property_reply_t> property(qsizetype maxBytes)
    {
        const auto words = static_cast<uint32_t>((qMax<qsizetype>(maxBytes, 0) + 3) / 4);
        const auto cookie
            = xcb_get_property(connection_, 0, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, words);
        return Reply<xcb_get_property_reply_t>(xcb_get_property_reply(connection_, cookie, nullptr));
    }

    static void append(xcb_get_property_reply_t *value, qsizetype maxBytes, QByteArray *bytes)
    {
        const int length = xcb_get_property_value_length(value);
        const auto *data = static_cast<const char *>(xcb_get_property_value(value));
        bytes->append(data, qMin<qsizetype>(length, maxBytes - bytes->size()));
    }

    template <class Match> Reply<xcb_generic_event_t> waitFor(Match match)
    {
        for (;;) {
            while (xcb_generic_event_t *e = xcb_poll_for_event(connection_)) {
                Reply<xcb_generic_event_t> event(e);
                if (match(e))
                    return event;
            }
            const qint64 left = deadline_.remainingTime();
            if (xcb_connection_has_error(connection_) || left == 0)
                return nullptr;
            pollfd fd { xcb_get_file_descriptor(connection_), POLLIN, 0 };
            poll(&fd, 1, static_cast<int>(left));
        }
    }

    QDeadlineTimer deadline_;
    xcb_connection_t *connection_ = nullptr;
    int screenNumber_ = 0;
    xcb_window_t window_ = 0;
    xcb_atom_t property_ = XCB_ATOM_NONE;
};

// The complete characters at the start of `bytes` of UTF-8: the last one may
// have been cut off by the limit.
QString decodeUtf8Prefix(QByteArray bytes)
{
    qsizetype end = bytes.size();
    qsizetype start = end;
    while (start > 0 && start > end - 4 && (static_cast<uchar>(bytes.at(start - 1)) & 0xC0) == 0x80)
        --start;
    if (start > 0) {
        const auto lead = static_cast<uchar>(bytes.at(start - 1));
        const qsizetype needed = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (end - (start - 1) < needed)
            bytes.truncate(start - 1);
    }
    return QString::fromUtf8(bytes);
}

QString x11Text(QClipboard::Mode mode, qsizetype maxUnits, std::chrono::milliseconds wait)
{
    const char *selection = mode == QClipboard::Selection ? "PRIMARY" : "CLIPBOARD";
    const QByteArray display = qgetenv("DISPLAY");
    const QDeadlineTimer deadline(wait);
    // A character of one UTF-16 unit takes at most three bytes of UTF-8, one
    // of two units four; one more character shows where the cut falls.
    const qsizetype maxBytes = 3 * maxUnits + 4;
    {
        X11TextRequest request(display, wait);
        QByteArray bytes;
        xcb_atom_t type = XCB_ATOM_NONE;
        if (request.read(selection, "UTF8_STRING", maxBytes, &bytes, &type))
            return WholeCharacters(decodeUtf8Prefix(bytes), maxUnits);
    }
    // Older holders offer Latin-1 only.
    if (deadline.hasExpired())
        return QString();
    X11TextRequest request(display, std::chrono::milliseconds(deadline.remainingTime()));
    QByteArray bytes;
    xcb_atom_t type = XCB_ATOM_NONE;
    if (request.read(selection, "STRING", maxUnits, &bytes, &type))
        return QString::fromLatin1(bytes);
    return QString();
}

} // namespace

std::optional<QString> ClipboardTextDirectly(
    QClipboard &clipboard, QClipboard::Mode mode, qsizetype maxUnits, std::chrono::milliseconds wait)
{
    // What the program holds itself it reads without asking anyone; asking
    // itself would wait for an answer it cannot give while it waits.
    const bool ours = mode == QClipboard::Selection ? clipboard.ownsSelection() : clipboard.ownsClipboard();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || ours)
        return std::nullopt;
    return x11Text(mode, maxUnits, wait);
}

} // namespace velmora::platform
