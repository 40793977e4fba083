#pragma once

#include <QObject>

class QAction;
class QWidget;
class TabManager;

// Commands on the active page that need the tab set. View Source shows the
// page's source as a page of its own, in a new active tab beside it.
class PageCommands : public QObject {
  Q_OBJECT
public:
  // Actions are children of `window` (where the language files find them by
  // name); it may be null.
  PageCommands(TabManager &tabs, QWidget *window = nullptr);

  QAction *actView_ViewSource = nullptr;

  void ViewSource();

private:
  TabManager &m_tabs;
};
