#pragma once

#include <QString>

// What the tab set needs of the tab strip and its pages. The real strip with
// engine views implements it; tests implement it with plain records.
class TabHost {
public:
  virtual ~TabHost() = default;

  virtual int tabCount() const = 0;
  virtual int activeIndex() const = 0; // -1 when no tab is active
  virtual void setActiveIndex(int index) = 0;
  virtual int appendTab() = 0; // a new tab with its view, last; returns its index
  virtual void moveTab(int from, int to) = 0;

  virtual bool isBlank(int index) const = 0; // complete, at about:blank, no frames
  virtual int tabIcon(int index) const = 0;
  virtual void setTabIcon(int index, int icon) = 0;
  virtual void setTabCaption(int index, const QString &caption) = 0;
  virtual void loadUrl(int index, const QString &url) = 0; // the engine's Navigate
  // The address is kept, and loaded when the tab is first shown.
  virtual void loadUrlLater(int index, const QString &url) = 0;

  virtual void tabCountChanged() = 0;      // refresh the counters
  virtual void postPageChanged() = 0;      // ask for a refresh after the current event
  virtual void raiseChange() = 0;          // the strip's change event, now
  virtual void processPendingEvents() = 0; // let posted messages and page events through
};
