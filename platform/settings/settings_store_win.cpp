// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings store on Windows: the registry.
#include "settings_store.h"

#include <QSettings>

namespace velmora::platform {

namespace {

QSettings openStore(const QString &applicationName)
{
    // The key is named outright: QSettings' organisation/application pair
    // would add a level of its own (OrganizationDefaults) below the name.
    // Sections are subkeys, values are strings:
    // HKEY_CURRENT_USER\Software\<name>\Settings, values Duration, Install.
    const QString key = QStringLiteral("HKEY_CURRENT_USER\\Software\\") + applicationName;
    return QSettings(key, QSettings::NativeFormat);
}

} // namespace

QString SettingsStore::read(const QString &section, const QString &key) const
{
    const QSettings store = openStore(applicationName_);
    return store.value(section + QLatin1Char('/') + key).toString();
}

bool SettingsStore::write(const QString &section, const QString &key, const QString &value)
{
    QSettings store = openStore(applicationName_);
    store.setValue(section + QLatin1Char('/') + key, value);
    store.sync();
    return store.status() == QSettings::NoError;
}

QString SettingsStore::fileName() const
{
    return openStore(applicationName_).fileName();
}

void SettingsStore::removeLeftovers() { }

} // namespace velmora::platform
