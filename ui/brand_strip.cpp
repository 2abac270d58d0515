// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's link labels: the forum link in the top band and the two
// promotional labels that share the brand strip at the bottom.
#include "controls.h"
#include "fonts.h"
#include "frm_main.h"
#include "geometry.h"
#include "link_label.h"

#include <QGroupBox>

namespace velmora::ui {

namespace {

const char *const CoBrandText
    = "Co-brand this software for your site. Put your own name, logo && web address on this free "
      "program and hand it out to your visitors: every copy they share brings new friends your way.";
const char *const FullBrandText
    = "Home Business Opportunity. Start your own Internet business today: have this software fully "
      "branded with your own name and web site, and sell it or give it away.";
const char *const Label14Text
    = "The Most Popular Online Mystic Discussion Forum. Click Here To Visit Velmora Now.";

} // namespace

void frmMain::createTopLink(QWidget *client)
{
    Label14 = boxLabel<LinkLabel>(client, QStringLiteral("Label14"), QString::fromLatin1(Label14Text),
        Verdana(8.25, Bold | Underlined), twipsRect(1267, -25, 5070, 405), Qt::AlignCenter);
    // Laid out to lie a little above the client area, where only the empty
    // top of its first line overhangs the edge; a font whose letters would
    // be cut there moves it down just as far as they need.
    keepTextInside(Label14);
}

void frmMain::createBrandStrip(QWidget *client)
{
    fraFullBrand = frame(client, QStringLiteral("fraFullBrand"), QString(), twipsRect(0, 6360, 7600, 850));
    const QFont link = Verdana(8.25, Bold | Underlined);
    const QRect rect = twipsRect(120, 165, 7350, 645);
    // Both labels are opaque, so the one in front hides the other.
    lblCobrand = boxLabel<LinkLabel>(fraFullBrand, QStringLiteral("lblCobrand"),
        QString::fromLatin1(CoBrandText), link, rect, Qt::AlignCenter);
    lblFullBrand = boxLabel<LinkLabel>(fraFullBrand, QStringLiteral("lblFullBrand"),
        QString::fromLatin1(FullBrandText), link, rect, Qt::AlignCenter);
    lblCobrand->setAutoFillBackground(true);
    lblFullBrand->setAutoFillBackground(true);
    // A doubled ampersand shows as one; no access key is formed.
    lblCobrand->setText(lblCobrand->text().replace(QLatin1String("&&"), QLatin1String("&")));
}

} // namespace velmora::ui
