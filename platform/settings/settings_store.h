// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace velmora::platform {

// The per-user store of text values, addressed by section and key under the
// program's name. On Windows it lives in the registry, a section being the
// key HKEY_CURRENT_USER\Software\<name>\<section>; elsewhere it is an INI
// file in the user's configuration folder, <folder>/<name>.conf, read line by
// line so that one damaged line costs only itself.
class SettingsStore {
public:
    // An empty name stands for the executable's base name.
    explicit SettingsStore(QString applicationName = {});

    // The stored text, or the empty text when the key is missing or the store
    // cannot be read.
    QString read(const QString &section, const QString &key) const;

    // Writes and flushes one value; false when it did not reach the disk,
    // among others when the store stayed locked past a short wait.
    bool write(const QString &section, const QString &key, const QString &value);

    QString fileName() const;

    // Removes what writes that were cut off (a kill between a new file's
    // write and its taking the name) left beside the store: this program's
    // own temporaries, once their writer is gone. Nothing where a write
    // replaces the store in one step (Windows).
    void removeLeftovers();

private:
    QString applicationName_;
};

} // namespace velmora::platform
