// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clipboard_text_p.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTimer>

#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace velmora::platform {

namespace {

struct FreeDeleter {
    void operator()(void *p) const { std::free(p); }
};
template <class T> using Reply = std::unique_ptr<T, FreeDeleter>;

// How long a transfer that goes on after the paste is followed before it is
// given up, when its holder is still there but no longer sends.
constexpr std::chrono::minutes LongestTransfer { 5 };
// How many such transfers are followed at once.
constexpr std::size_t MostTransfersFollowed = 16;

// One request for the selection's text in one target, over a connection of
// its own, so that the toolkit's connection, which waits up to five seconds
// at every step and keeps all that arrives, is never involved.
//
// The holder is never left with a transfer cut off under it: a transfer in
// pieces (INCR) is followed to its end, each piece beyond what the paste
// needs thrown away unread, and the window it goes to lives until then.
// Destroying it earlier makes the holder's next piece fail, which ends
// holders such as xclip and leaves the clipboard empty for every program.
class X11Transfer {
public:
    X11Transfer(const QByteArray &displayName, const char *selection, const char *target, qsizetype maxBytes)
        : maxBytes_(maxBytes)
    {
        connection_ = xcb_connect(displayName.isEmpty() ? nullptr : displayName.constData(), &screenNumber_);
        if (!xcb_connection_has_error(connection_))
            ask(selection, target);
    }

    ~X11Transfer()
    {
        if (window_ && !xcb_connection_has_error(connection_))
            xcb_destroy_window(connection_, window_);
        xcb_disconnect(connection_);
    }

    X11Transfer(const X11Transfer &) = delete;
    X11Transfer &operator=(const X11Transfer &) = delete;

    int fileDescriptor() const { return xcb_get_file_descriptor(connection_); }

    // The holder has said all it will say about the paste: the text is
    // complete, or there is none.
    bool answered() const { return over() || wrongType_; }

    // Nothing more will come: the window can go without harm to anyone.
    bool over() const { return state_ != State::Asked && state_ != State::Incremental; }

    bool refused() const { return state_ == State::Refused; }

    // The text, once its transfer has reached its end: a transfer that
    // stops short gives nothing rather than the part that came.
    QString text(qsizetype maxUnits) const
    {
        if (state_ != State::Finished || wrongType_ || !encoding_)
            return QString();
        return TextFromBytes(bytes_, *encoding_, cut_, maxUnits);
    }

    // Waits for the holder until it has answered or `deadline` has passed.
    void waitUntilAnswered(const QDeadlineTimer &deadline)
    {
        handlePending();
        while (!answered() && !xcb_connection_has_error(connection_)) {
            const qint64 left = deadline.remainingTime();
            if (left == 0)
                return;
            pollfd fd { fileDescriptor(), POLLIN, 0 };
            poll(&fd, 1, static_cast<int>(qMin<qint64>(left, 1000)));
            handlePending();
        }
    }

    // Handles every event that has come, without waiting for more.
    void handlePending()
    {
        while (xcb_generic_event_t *e = xcb_poll_for_event(connection_)) {
            Reply<xcb_generic_event_t> event(e);
            handle(e);
        }
        if (xcb_connection_has_error(connection_))
            state_ = State::Failed;
    }

    // Whether the window of the program that held the selection when it was
    // asked still exists: for a holder that went before its window could be
    // watched, whose end was therefore never told.
    bool holderIsThere()
    {
        if (owner_ == XCB_NONE || xcb_connection_has_error(connection_))
            return false;
        const auto cookie = xcb_get_window_attributes(connection_, owner_);
        Reply<xcb_get_window_attributes_reply_t> reply(
            xcb_get_window_attributes_reply(connection_, cookie, nullptr));
        return reply != nullptr;
    }

private:
    enum class State { Asked, Incremental, Finished, Refused, Failed };

    void ask(const char *selectionName, const char *targetName)
    {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (int i = 0; i < screenNumber_ && screens.rem; ++i)
            xcb_screen_next(&screens);
        if (!screens.rem) {
            state_ = State::Failed;
            return;
        }
        // All names asked for at once: one round trip to the server.
        const std::array<const char *, 6> names { selectionName, targetName, "INCR", "VELMORA_PASTE",
            "UTF8_STRING", "text/plain;charset=utf-8" };
        std::array<xcb_intern_atom_cookie_t, names.size()> cookies {};
        for (std::size_t i = 0; i < names.size(); ++i)
            cookies[i]
                = xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(names[i])), names[i]);
        std::array<xcb_atom_t, names.size()> atoms {};
        for (std::size_t i = 0; i < names.size(); ++i) {
            Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection_, cookies[i], nullptr));
            atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        }
        for (xcb_atom_t atom : atoms) {
            if (atom == XCB_ATOM_NONE) {
                state_ = State::Failed;
                return;
            }
        }
        const xcb_atom_t selection = atoms[0];
        const xcb_atom_t target = atoms[1];
        incremental_ = atoms[2];
        property_ = atoms[3];
        utf8String_ = atoms[4];
        utf8Plain_ = atoms[5];

        const auto ownerCookie = xcb_get_selection_owner(connection_, selection);
        window_ = xcb_generate_id(connection_);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screens.data->root, 0, 0, 1, 1, 0,
            XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        xcb_convert_selection(connection_, window_, selection, target, property_, XCB_CURRENT_TIME);
        xcb_flush(connection_);
        Reply<xcb_get_selection_owner_reply_t> owner(
            xcb_get_selection_owner_reply(connection_, ownerCookie, nullptr));
        owner_ = owner ? owner->owner : xcb_window_t(XCB_NONE);
        // Told when the holder's window goes: the holder has ended, and
        // nothing more will come. (Its number may soon stand for another
        // program's window, so asking later whether it exists cannot tell.)
        if (owner_ != XCB_NONE) {
            const uint32_t structure = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(connection_, owner_, XCB_CW_EVENT_MASK, &structure);
            xcb_flush(connection_);
        }
    }

    std::optional<TextEncoding> encodingOf(const xcb_get_property_reply_t *value) const
    {
        if (value->format != 8)
            return std::nullopt;
        if (value->type == utf8String_ || value->type == utf8Plain_)
            return TextEncoding::Utf8;
        if (value->type == XCB_ATOM_STRING)
            return TextEncoding::Latin1;
        return std::nullopt;
    }

    void handle(xcb_generic_event_t *e)
    {
        switch (e->response_type & 0x7f) {
        case XCB_DESTROY_NOTIFY:
            if (reinterpret_cast<xcb_destroy_notify_event_t *>(e)->window == owner_
                && (state_ == State::Asked || state_ == State::Incremental))
                state_ = State::Failed;
            return;
        case XCB_SELECTION_NOTIFY: {
            const auto *notify = reinterpret_cast<xcb_selection_notify_event_t *>(e);
            if (notify->requestor != window_ || state_ != State::Asked)
                return;
            if (notify->property == XCB_NONE) {
                state_ = State::Refused;
                return;
            }
            Reply<xcb_get_property_reply_t> value = property();
            if (!value) {
                state_ = State::Failed;
                return;
            }
            // Deleting the property asks for the first piece of a transfer
            // in pieces, and tells any holder that the reply has been read.
            removeProperty();
            if (value->type == incremental_) {
                state_ = State::Incremental;
                return;
            }
            take(value.get());
            state_ = State::Finished;
            return;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto *notify = reinterpret_cast<xcb_property_notify_event_t *>(e);
            if (notify->window != window_ || notify->atom != property_
                || notify->state != XCB_PROPERTY_NEW_VALUE || state_ != State::Incremental)
                return;
            Reply<xcb_get_property_reply_t> value = property();
            // Asks for the next piece, whether or not this one is read.
            removeProperty();
            if (!value) {
                state_ = State::Failed;
                return;
            }
            if (value->type == XCB_NONE)
                return;
            if (xcb_get_property_value_length(value.get()) == 0 && value->bytes_after == 0) {
                state_ = State::Finished;
                return;
            }
            take(value.get());
            return;
        }
        default:
            return;
        }
    }

    // The property's value, no more of it than the paste still needs: once
    // it has enough, or the text is of no use, only its type and length.
    Reply<xcb_get_property_reply_t> property()
    {
        const qsizetype wanted = wrongType_ ? 0 : qMax<qsizetype>(0, maxBytes_ - bytes_.size());
        const auto words = static_cast<uint32_t>((wanted + 3) / 4);
        const auto cookie
            = xcb_get_property(connection_, 0, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, words);
        return Reply<xcb_get_property_reply_t>(xcb_get_property_reply(connection_, cookie, nullptr));
    }

    void removeProperty()
    {
        xcb_delete_property(connection_, window_, property_);
        xcb_flush(connection_);
    }

    void take(const xcb_get_property_reply_t *value)
    {
        const std::optional<TextEncoding> encoding = encodingOf(value);
        // Every piece must be text of the kind the first one was.
        if (!encoding || (encoding_ && encoding != encoding_)) {
            wrongType_ = true;
            return;
        }
        encoding_ = encoding;
        const int length = xcb_get_property_value_length(value);
        const qsizetype room = maxBytes_ - bytes_.size();
        if (length > room || value->bytes_after > 0)
            cut_ = true;
        const auto *data = static_cast<const char *>(xcb_get_property_value(value));
        bytes_.append(data, qMin<qsizetype>(length, room));
    }

    const qsizetype maxBytes_;
    xcb_connection_t *connection_ = nullptr;
    int screenNumber_ = 0;
    xcb_window_t window_ = 0;
    xcb_window_t owner_ = XCB_NONE;
    xcb_atom_t property_ = XCB_ATOM_NONE;
    xcb_atom_t incremental_ = XCB_ATOM_NONE;
    xcb_atom_t utf8String_ = XCB_ATOM_NONE;
    xcb_atom_t utf8Plain_ = XCB_ATOM_NONE;
    State state_ = State::Asked;
    std::optional<TextEncoding> encoding_;
    bool wrongType_ = false;
    bool cut_ = false;
    QByteArray bytes_;
};

// The text of a transfer that ends after its paste has returned, handed
// from the thread that follows it to the thread of the box it goes to.
struct LateSlot {
    LateSlot(qsizetype maxUnits, std::chrono::milliseconds within)
        : maxUnits(maxUnits)
        , deadline(within)
    {
    }

    const qsizetype maxUnits;
    const QDeadlineTimer deadline;
    std::mutex mutex;
    std::optional<QString> text; // set once the transfer has ended in time
    bool over = false; // nothing more will come
};

// Looks on `late`'s thread, from its event loop, for the text of `slot`, and
// hands it over once it is there; gives up at the slot's deadline. The
// timer goes with `late.context`, so a box that has gone is never reached.
void awaitLateText(const std::shared_ptr<LateSlot> &slot, const LateText &late)
{
    auto *timer = new QTimer(late.context);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, slot, deliver = late.deliver] {
        std::optional<QString> text;
        {
            const std::lock_guard lock(slot->mutex);
            if (!slot->text && !slot->over && !slot->deadline.hasExpired())
                return;
            text = slot->text;
        }
        timer->stop();
        timer->deleteLater();
        if (text && !text->isEmpty())
            deliver(*text);
    });
    timer->start();
}

// The transfers that go on after their paste has been served, each followed
// on a thread of its own until its holder has sent the last piece, has gone
// away, or has sent nothing for a long time. A holder that never answered
// is followed too, so that an answer that comes late still finds its
// window. Each thread has its transfer's connection to itself; the program
// waits for none of them, and ending the program ends them.
class FollowedTransfers {
public:
    static FollowedTransfers &instance()
    {
        static FollowedTransfers followed;
        return followed;
    }

    // Follows `transfer` to its end; its text goes to `slot`, if there is
    // one, when the end comes before the slot's deadline.
    void follow(std::unique_ptr<X11Transfer> transfer, std::shared_ptr<LateSlot> slot = {})
    {
        if (!transfer->over())
            add(std::move(transfer), std::move(slot));
    }

    std::size_t underWay()
    {
        const std::lock_guard lock(mutex_);
        return std::count_if(
            followed_.begin(), followed_.end(), [](const Followed &f) { return !f.done->load(); });
    }

    // Waits until every transfer has ended, or until `deadline`.
    void finish(const QDeadlineTimer &deadline)
    {
        for (;;) {
            {
                const std::lock_guard lock(mutex_);
                std::erase_if(followed_, [](const Followed &f) { return f.done->load(); });
                if (followed_.empty() || deadline.hasExpired())
                    return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

private:
    struct Followed {
        std::shared_ptr<std::atomic<bool>> done;
        std::jthread thread;
    };

    void add(std::unique_ptr<X11Transfer> transfer, std::shared_ptr<LateSlot> slot)
    {
        const std::lock_guard lock(mutex_);
        std::erase_if(followed_, [](const Followed &f) { return f.done->load(); });
        if (followed_.size() >= MostTransfersFollowed)
            followed_.erase(followed_.begin());
        auto done = std::make_shared<std::atomic<bool>>(false);
        followed_.push_back(
            { done, std::jthread([done, slot, transfer = std::move(transfer)](std::stop_token stop) {
                 run(*transfer, stop);
                 if (slot) {
                     const std::lock_guard lock(slot->mutex);
                     if (!slot->deadline.hasExpired())
                         slot->text = transfer->text(slot->maxUnits);
                     slot->over = true;
                 }
                 done->store(true);
             }) });
    }

    static void run(X11Transfer &transfer, const std::stop_token &stop)
    {
        const QDeadlineTimer deadline(LongestTransfer);
        QDeadlineTimer nextCheck(std::chrono::seconds(2));
        transfer.handlePending();
        while (!transfer.over() && !stop.stop_requested() && !deadline.hasExpired()) {
            // Short waits, so that a stop request is heard soon.
            pollfd fd { transfer.fileDescriptor(), POLLIN, 0 };
            poll(&fd, 1, 200);
            transfer.handlePending();
            if (nextCheck.hasExpired()) {
                if (!transfer.holderIsThere())
                    return;
                transfer.handlePending();
                nextCheck.setRemainingTime(std::chrono::seconds(2));
            }
        }
    }

    std::mutex mutex_;
    std::vector<Followed> followed_;
};

QString x11Text(
    const char *selection, qsizetype maxUnits, const LateText &late, std::chrono::milliseconds wait)
{
    const QByteArray display = qgetenv("DISPLAY");
    const QDeadlineTimer deadline(wait);
    // Text in UTF-8 first, under the two names holders give it; older
    // holders offer Latin-1 only. The next is asked for only when the holder
    // says it has no text in this one.
    const struct {
        const char *name;
        TextEncoding encoding;
    } targets[] = {
        { "UTF8_STRING", TextEncoding::Utf8 },
        { "text/plain;charset=utf-8", TextEncoding::Utf8 },
        { "STRING", TextEncoding::Latin1 },
    };
    for (const auto &target : targets) {
        auto transfer = std::make_unique<X11Transfer>(
            display, selection, target.name, BytesFor(target.encoding, maxUnits));
        transfer->waitUntilAnswered(deadline);
        const bool refused = transfer->refused();
        const QString text = transfer->text(maxUnits);
        // A transfer still under way may yet end, and give its text late.
        std::shared_ptr<LateSlot> slot;
        if (!transfer->answered() && late.context && late.deliver) {
            slot = std::make_shared<LateSlot>(maxUnits, late.within);
            awaitLateText(slot, late);
        }
        FollowedTransfers::instance().follow(std::move(transfer), std::move(slot));
        if (!refused || deadline.hasExpired())
            return text;
    }
    return QString();
}

} // namespace

void FinishClipboardTransfers(std::chrono::milliseconds wait)
{
    FollowedTransfers::instance().finish(QDeadlineTimer(wait));
}

std::size_t ClipboardTransfersUnderWay()
{
    return FollowedTransfers::instance().underWay();
}

std::optional<QString> SelectionTextDirectly(
    const char *selection, qsizetype maxUnits, const LateText &late, std::chrono::milliseconds wait)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    return x11Text(selection, maxUnits, late, wait);
}

} // namespace velmora::platform
