// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace velmora::platform {

// Today's local date.
QDate Today();

// Test seam: while set, Today() answers this date.
void SetTodayForTest(std::optional<QDate> date);

// A date as stored text: ISO 8601 (yyyy-MM-dd), which reads back the same
// whatever the user's locale and century.
QString DateToText(const QDate &date);

// Reads a stored date: ISO 8601 first, then the user's short date format,
// whose two-digit years fall within eighty years before today and twenty
// after it.
std::optional<QDate> TextToDate(const QString &text);

// Calendar days from `from` to `to`: positive when `to` is later.
qint64 DaysBetween(const QDate &from, const QDate &to);

} // namespace velmora::platform
