#pragma once

#include <QString>

namespace velmora::platform {

// The per-user store of text values, addressed by section and key under the
// program's name. Kept as an INI file in the user's configuration folder.
class SettingsStore {
public:
    // An empty name stands for the executable's base name.
    explicit SettingsStore(QString applicationName = {});

    // The stored text, or the empty text when the key is missing or the store
    // cannot be read.
    QString read(const QString &section, const QString &key) const;

    // Writes and flushes one value; false when it did not reach the disk.
    bool write(const QString &section, const QString &key, const QString &value);

    QString fileName() const;

private:
    QString applicationName_;
};

} // namespace velmora::platform
