// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A platform plugin that the toolkit finds (its keys are readable) but
// cannot load: it needs a library that is not where the system looks.
#include <qpa/qplatformintegrationplugin.h>

extern "C" int velmora_absent_library_function();

class BrokenPlatform : public QPlatformIntegrationPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QPlatformIntegrationFactoryInterface_iid FILE "broken_platform.json")

public:
    QPlatformIntegration *create(const QString &, const QStringList &) override
    {
        velmora_absent_library_function();
        return nullptr;
    }
};

#include "broken_platform.moc"
