// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace velmora::links {

// The maker's three sites. A branded build sets its own hosts at configure
// time (VELMORA_MAIN_SITE_HOST, VELMORA_HELP_SITE_HOST,
// VELMORA_PRODUCT_SITE_HOST); the defaults lie under the reserved .example
// domain, so no stranger's site ever receives our users' visits.
QString MainSiteHost();    // the discussion forum
QString HelpSiteHost();    // help and information pages
QString ProductSiteHost(); // the product's own pages

// Hands a web address to the desktop as it stands and returns at once;
// false when it could not be handed over at all.
bool OpenWebAddress(const QString &address);

// One page each; every call opens it once more.
void OpenHomePage();
void OpenOnlineHelp();
void OpenDownloadPage();
void OpenFullyBrandedPage();
void OpenCoBrandPage();
void OpenDonatePage();
void OpenSoftwaresCatalogue();

// The address of a page of one of the sites; `path` starts with "/" or is
// empty.
QString MainSiteAddress(const QString &path = {});
QString ProductSiteAddress(const QString &path = {});

} // namespace velmora::links
