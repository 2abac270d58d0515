// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <functional>

namespace velmora::platform {

// Button-and-icon flags of a message box; a box's flags are their sum.
enum MessageBoxFlag : int {
    MbOkOnly = 0,
    MbYesNo = 4,
    MbCritical = 16,
    MbInformation = 64,
};

// The button that closed a message box.
enum MessageBoxResult : int {
    IdOk = 1,
    IdYes = 6,
    IdNo = 7,
};

// What a message box shows.
struct MessageBoxRequest {
    QString text;
    int flags = MbOkOnly;
    QString title;
};

// Shows a modal message box and returns the button pressed. A lone carriage
// return in `text` starts a new line; an empty `title` stands for the
// application title.
int MessageBox(const QString &text, int flags, const QString &title = {});

// Test seam: while a handler is set, MessageBox hands it the request (title
// already filled in) and returns its answer instead of opening a window.
using MessageBoxHandler = std::function<int(const MessageBoxRequest &)>;
void SetMessageBoxHandler(MessageBoxHandler handler);

// The text as the box lays it out: CR LF, and a lone CR or LF, become one
// line break.
QString MessageBoxDisplayText(const QString &text);

} // namespace velmora::platform
