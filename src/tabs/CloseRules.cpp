/*
 * Pure index arithmetic for closing one tab or a set of tabs, mapping old indexes to positions
 * among the remaining tabs. TabsToClose builds the mask that ActiveAfterCloseAll reads.
 */
#include "tabs/CloseRules.h"

int CloseRules::ActiveAfterClose(int count, int index, int active, bool activatePrevious) {
  if (count <= 1)
    return -1;
  if (index != active)
    return active > index ? active - 1 : active;
  if (index > 0 && (index == count - 1 || activatePrevious))
    return index - 1;
  return index; // the right neighbour has moved into the closed tab's place
}

QList<bool> CloseRules::TabsToClose(const QList<bool> &locked, int active, CloseAll mode) {
  QList<bool> out;
  out.reserve(locked.size());
  for (int i = 0; i < locked.size(); ++i) {
    switch (mode) {
    case CloseAll::All:
      out << true;
      break;
    case CloseAll::ExceptLocked:
      out << !locked[i];
      break;
    case CloseAll::KeepCurrent:
      out << (i != active);
      break;
    }
  }
  return out;
}

int CloseRules::ActiveAfterCloseAll(const QList<bool> &closed, int active) {
  // Once anything closes, `active` plays no part in the result.
  const int leftmost = closed.indexOf(true);
  if (leftmost < 0)
    return active;
  int remaining = 0;
  int firstRight = -1;
  for (int i = 0; i < closed.size(); ++i) {
    if (closed[i])
      continue;
    if (i > leftmost && firstRight < 0)
      firstRight = remaining;
    ++remaining;
  }
  if (remaining == 0)
    return -1;
  // For [F,F,T], nothing remains right of it, so the result is 0.
  return firstRight >= 0 ? firstRight : 0;
}
