#pragma once

#include <QList>
#include <QString>

class TovWebBrowser;

// One entry of a page's session history, as a menu shows it.
struct TravelEntry {
  QString title;
  QString url;
};

// The entries a view can travel to, and the travel itself. The engine keeps
// the history; this only reads it and asks it to move.
class TravelLog {
public:
  enum Direction { Back, Forward };

  // The entries behind (Back) or ahead of (Forward) the current one, nearest
  // first; empty without a view.
  static QList<TravelEntry> Entries(const TovWebBrowser *view, Direction direction);
  // Moves `steps` (1 or more) entries back or forward in one step, as the
  // user would by picking the entry; false when there is no such entry.
  static bool Travel(TovWebBrowser *view, Direction direction, int steps);
};
