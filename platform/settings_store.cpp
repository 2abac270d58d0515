/*
 * Stores per-user text values through QSettings, addressed by section and key under the program's
 * name. Each call opens its own QSettings, so the name is the only state kept, and one store
 * object sees what another with the same name wrote.
 */
#include "settings_store.h"

#include "app_identity.h"

#include <QSettings>

namespace velmora::platform {

namespace {

QSettings openStore(const QString &applicationName)
{
    // Organisation = program name and no application name gives one file,
    // <config folder>/<program name>.conf.
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, applicationName, QString());
}

QString keyPath(const QString &section, const QString &key)
{
    // For example, "Settings" and "Duration" give "Settings/Duration", which QSettings files as
    // key Duration in group Settings.
    return section + QLatin1Char('/') + key;
}

} // namespace

SettingsStore::SettingsStore(QString applicationName)
    : applicationName_(applicationName.isEmpty() ? ExecutableBaseName() : std::move(applicationName))
{
}

QString SettingsStore::read(const QString &section, const QString &key) const
{
    const QSettings store = openStore(applicationName_);
    if (store.status() != QSettings::NoError)
        return {};
    return store.value(keyPath(section, key)).toString();
}

bool SettingsStore::write(const QString &section, const QString &key, const QString &value)
{
    QSettings store = openStore(applicationName_);
    if (!store.isWritable())
        return false;
    store.setValue(keyPath(section, key), value);
    // Flushing here lets the status check below report whether the value actually reached storage.
    store.sync();
    return store.status() == QSettings::NoError;
}

QString SettingsStore::fileName() const
{
    return openStore(applicationName_).fileName();
}

} // namespace velmora::platform
