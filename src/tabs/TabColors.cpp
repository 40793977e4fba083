/*
 * Turns the stored tab colour settings into QColors. A setting is either a plain RGB value or,
 * with the top bit set, an index into the system colours, which maps onto a role of the given
 * palette. FromOptions uses the four settings when the tabs use their own colours, and fixed
 * palette roles otherwise.
 */
#include "tabs/TabColors.h"

#include <cstdint>

QColor TabColors::ToQColor(TColor color, const QPalette &palette) {
  // Top bit clear means red in the low byte and blue in the third: 0x000080FF gives red 255, green
  // 128, blue 0. With the top bit set, only the low byte counts, and an unlisted index falls back
  // to Window.
  const auto bits = static_cast<std::uint32_t>(color);
  if (!(bits & 0x80000000u))
    return QColor(bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF);
  // The system colours a user can pick for tabs, by their index.
  switch (bits & 0xFF) {
  case 4:  // menu
  case 15: // button face
    return palette.color(QPalette::Button);
  case 5: // window
    return palette.color(QPalette::Base);
  case 7: // menu text
  case 8: // window text
    return palette.color(QPalette::WindowText);
  case 13: // highlight
    return palette.color(QPalette::Highlight);
  case 14: // highlight text
    return palette.color(QPalette::HighlightedText);
  case 16: // button shadow
    return palette.color(QPalette::Dark);
  case 17: // grey text
    return palette.color(QPalette::Disabled, QPalette::WindowText);
  case 18: // button text
    return palette.color(QPalette::ButtonText);
  case 20: // button highlight
    return palette.color(QPalette::Light);
  default:
    return palette.color(QPalette::Window);
  }
}

TabColors TabColors::FromOptions(const TovOptions &options, const QPalette &palette) {
  TabColors c;
  // With WinDefColor on, the four settings are ignored entirely and only palette roles are used.
  c.ownColors = !options.WinDefColor;
  if (c.ownColors) {
    c.activeTab = ToQColor(options.ActiveTabColor, palette);
    c.activeFont = ToQColor(options.ActiveFontColor, palette);
    c.inactiveTab = ToQColor(options.InactiveTabColor, palette);
    c.inactiveFont = ToQColor(options.InactiveFontColor, palette);
  } else {
    c.activeTab = palette.color(QPalette::Window);
    c.activeFont = palette.color(QPalette::WindowText);
    c.inactiveTab = palette.color(QPalette::Button);
    c.inactiveFont = palette.color(QPalette::ButtonText);
  }
  return c;
}
