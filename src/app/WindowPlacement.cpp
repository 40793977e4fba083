/*
 * Decides where the main window reappears, from its saved centre, state and bounds, checked
 * against the current monitor rectangles. Place picks the case, and FitInto clamps a rectangle
 * onto one monitor.
 */
#include "app/WindowPlacement.h"

#include <QRegion>

#include <algorithm>
#include <cmath>

namespace WindowPlacement {

// The size is capped first, so the moves that follow cannot push the opposite edge off the screen.
// Left and top are fixed last, so they win. For example, with a screen at 0,0 of 1000x800 and r at
// 900,100 of 300x200, the right edge 1199 is past 999, so r moves to left 700.
QRect FitInto(QRect r, const QRect &screen) {
  r.setWidth(std::min(r.width(), screen.width()));
  r.setHeight(std::min(r.height(), screen.height()));
  if (r.right() > screen.right())
    r.moveRight(screen.right());
  if (r.bottom() > screen.bottom())
    r.moveBottom(screen.bottom());
  if (r.left() < screen.left())
    r.moveLeft(screen.left());
  if (r.top() < screen.top())
    r.moveTop(screen.top());
  return r;
}

int HalfRounded(int length) {
  // lrint rounds in the default mode: to nearest, ties to even.
  return static_cast<int>(std::lrint(length / 2.0));
}

Result Place(QPoint centre, bool maximized, const QRect &bounds, const QVector<QRect> &screens,
             int primary) {
  if (screens.isEmpty())
    return {bounds, maximized};
  if (primary < 0 || primary >= screens.size())
    primary = 0;

  const auto holder = std::find_if(screens.begin(), screens.end(),
                                   [&](const QRect &s) { return s.contains(centre); });
  if (holder == screens.end()) {
    // Its monitor is gone (or it was closed minimised): the primary monitor.
    QRect r = bounds;
    r.moveCenter(screens.at(primary).center());
    return {FitInto(r, screens.at(primary)), true};
  }
  if (maximized) {
    QRect r = bounds;
    r.moveCenter(centre);
    return {FitInto(r, *holder), true};
  }
  // Subtracting every monitor leaves the part no monitor shows. Empty means the saved rectangle is
  // fully visible, even when it spans several monitors.
  QRegion uncovered(bounds);
  for (const QRect &s : screens)
    uncovered -= s;
  if (uncovered.isEmpty())
    return {bounds, false};
  return {FitInto(bounds, *holder), false};
}

} // namespace WindowPlacement
