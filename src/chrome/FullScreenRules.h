#pragma once

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QStringList>

// What full screen remembers of the window and decides about its bars; no
// widgets, so the rules can be checked without a window.
namespace FullScreenRules {

// The window as it was before full screen; overwritten at each entry and
// kept in memory only.
struct SavedWindow {
  QRect geometry;
  bool maximized = false;
  bool minimized = false;
  bool statusBarVisible = true;
  // How the bands were auto-hidden or packed, to be undone on leaving.
  bool autoHidden = false;
};

// The status bar while full screen is on.
inline bool statusBarInFullScreen(bool showStatusBarOption) {
  return showStatusBarOption;
}

// An auto-hidden top panel folds back to its strip when the pointer leaves
// the bars, unless it is still strictly inside the panel (it left one band
// for another, or for the panel's empty part).
bool foldsOnLeave(const QRect &panelOnScreen, const QPoint &pointer);

// The bands of one row, left to right: the standard buttons, the address
// box, then the others in their present order. `bands` are object names in
// their present order; names not present are skipped.
QStringList packedOrder(const QStringList &bands, const QString &standard, const QString &address);

// The strip's height that stays of the top panel while its bars are hidden.
constexpr int kStripHeight = 2;

} // namespace FullScreenRules
