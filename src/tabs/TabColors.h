#pragma once

#include "settings/TovOptions.h"

#include <QColor>
#include <QPalette>

// The colours the tab strip draws with: the four colour settings, or the
// style's own palette when WinDefColor is on (or the tabs are not drawn by
// us at all).
struct TabColors {
  bool ownColors = false;
  QColor activeTab, activeFont, inactiveTab, inactiveFont;

  static TabColors FromOptions(const TovOptions &options, const QPalette &palette);
  // A colour setting as a colour: 0x00BBGGRR, or a system colour (top bit
  // set) taken from the palette.
  static QColor ToQColor(TColor color, const QPalette &palette);
};
