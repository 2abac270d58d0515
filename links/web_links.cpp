// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web_links.h"

#include "shell_open.h"

namespace velmora::links {

namespace {

// Each value selects one host in address(); help pages live on both the help host and the product
// host.
enum class Site { Main, Help, Product };

QString address(Site site, const char *path)
{
    // Any value other than Main or Help gets the product host.
    const QString host = site == Site::Main ? MainSiteHost() : site == Site::Help ? HelpSiteHost() : ProductSiteHost();
    // Every page is asked for over https: the referral address carries
    // names and e-mail addresses through this same launcher.
    return QStringLiteral("https://") + host + QLatin1String(path);
}

} // namespace

QString MainSiteHost()
{
    return QStringLiteral(VELMORA_MAIN_SITE_HOST);
}

QString HelpSiteHost()
{
    return QStringLiteral(VELMORA_HELP_SITE_HOST);
}

QString ProductSiteHost()
{
    return QStringLiteral(VELMORA_PRODUCT_SITE_HOST);
}

QString MainSiteAddress(const QString &path)
{
    return address(Site::Main, "") + path;
}

QString ProductSiteAddress(const QString &path)
{
    return address(Site::Product, "") + path;
}

bool OpenWebAddress(const QString &webAddress)
{
    // The page openers below all drop this result.
    return platform::ShellOpen(webAddress);
}

void OpenHomePage()
{
    OpenWebAddress(address(Site::Main, ""));
}

void OpenOnlineHelp()
{
    // The help and download pages are on the product host, not on the help host.
    OpenWebAddress(address(Site::Product, "/velmora-free-biblical-astrology-help.html"));
}

void OpenDownloadPage()
{
    OpenWebAddress(address(Site::Product, "/download-velmora-free-biblical-astrology.html"));
}

void OpenFullyBrandedPage()
{
    OpenWebAddress(address(Site::Help, "/fully-branded.html"));
}

void OpenCoBrandPage()
{
    OpenWebAddress(address(Site::Help, "/co-brand.html"));
}

void OpenDonatePage()
{
    OpenWebAddress(address(Site::Help, "/donate.html"));
}

void OpenSoftwaresCatalogue()
{
    OpenWebAddress(address(Site::Main, "/velmorasoftwares/"));
}

} // namespace velmora::links
