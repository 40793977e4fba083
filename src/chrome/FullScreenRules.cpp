/*
 * Pure rules over geometry and band names for full screen, used to decide when the top panel folds
 * and how bands are packed.
 */
#include "chrome/FullScreenRules.h"

// Since QRect::right() is left + width - 1, a pointer on the last column or row of the panel also
// counts as outside.
bool FullScreenRules::foldsOnLeave(const QRect &panelOnScreen, const QPoint &pointer) {
  // Strictly inside: a pointer on the panel's edge has left it.
  const bool inside = pointer.x() > panelOnScreen.left() && pointer.x() < panelOnScreen.right() &&
                      pointer.y() > panelOnScreen.top() && pointer.y() < panelOnScreen.bottom();
  return !inside;
}

// The standard and address bands lead when present, and the rest keep their given order.
QStringList FullScreenRules::packedOrder(const QStringList &bands, const QString &standard,
                                         const QString &address) {
  QStringList order;
  for (const QString &first : {standard, address})
    if (bands.contains(first))
      order << first;
  for (const QString &band : bands)
    if (band != standard && band != address)
      order << band;
  return order;
}
