#pragma once

#include "webview/TravelLog.h"

#include <QMenu>

class TabManager;
class TovWebBrowser;

// The caption of a history entry in a travel list: the title's first
// kTravelCaptionLength characters, "..." after a longer one, every "&"
// doubled so that it shows as itself. A character outside the basic plane is
// never cut in half.
constexpr int kTravelCaptionLength = 40;
QString TravelMenuCaption(const QString &title);

// The drop-down list of the Back or Forward button: each time it opens it
// shows the active page's whole history in that direction, nearest first,
// each entry with its address as hint. Picking the k-th entry moves the page
// k + 1 entries at once.
class TravelMenu : public QMenu {
  Q_OBJECT
public:
  TravelMenu(TabManager &tabs, TravelLog::Direction direction, QWidget *parent = nullptr);

  // Fills the list from the active page; also run when it opens.
  void Refill();
  // The entries shown now (hidden leftovers of a longer history excluded).
  QList<QAction *> entryActions() const;

signals:
  // The page was sent `steps` entries away.
  void traveled(TovWebBrowser *view, int steps);

private:
  void travel(int index);

  TabManager &m_tabs;
  TravelLog::Direction m_direction;
};
