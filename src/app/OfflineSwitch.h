#pragma once

#include <QObject>
#include <QPointer>

class NoticeArea;
class NoticeBar;
class QAction;
class QWidget;
class TabManager;
struct TovOptions;

// The window's side of working offline: File > Work Offline, checked while
// the browser works offline, and the notice shown when auto offline switched
// the browser offline at start. Going online, by any means, opens again what
// the tabs could not open while offline (each page does that itself).
class OfflineSwitch : public QObject {
  Q_OBJECT
public:
  // The action is a child of `window`, where the language files find it.
  OfflineSwitch(TabManager &tabs, const TovOptions &options, QWidget *window);

  QAction *actFile_Offline = nullptr;

  // After the first pages have opened: when auto offline (at start) found
  // no connection, a notice above the active page says so and offers to go
  // online. Null when there is nothing to say.
  NoticeBar *NoticeIfStartedOffline(NoticeArea &area);

private:
  TabManager &m_tabs;
  const TovOptions &m_options;
  QPointer<NoticeBar> m_notice;
};
