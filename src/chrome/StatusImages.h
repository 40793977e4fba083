#pragma once

#include <QPixmap>

// The small pictures of the status bar, drawn once and shared: our own
// drawings, so they look the same on every desktop.
namespace StatusImages {
// The status text's page symbol.
QPixmap page();

// Privacy and connection images, by index:
// 0 privacy impacted, 1 privacy not impacted, 2 padlock (secure page),
// 3 working offline, 4 online.
constexpr int PrivacyImpacted = 0;
constexpr int PrivacyClear = 1;
constexpr int Lock = 2;
constexpr int Offline = 3;
constexpr int Online = 4;
QPixmap privacy(int index);

// Zone images, by zone number: 0 local machine, 1 local intranet, 2 trusted
// sites, 3 Internet, 4 restricted sites. Empty for any other number.
QPixmap zone(int zone);
} // namespace StatusImages
