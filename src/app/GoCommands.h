#pragma once

#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QPoint;
class QToolBar;
class QWidget;
class TabManager;
class TovWebBrowser;
class TravelMenu;

// The commands that move the active page: Back and Forward (one step from
// the button, several from its drop-down list), Home, Stop and Refresh.
// Each does nothing without an active page.
class GoCommands : public QObject {
  Q_OBJECT
public:
  struct Hooks {
    // The address box shows this text.
    std::function<void(const QString &text)> showAddress;
    // The status bar's zone follows the view (only the active one counts).
    std::function<void(TovWebBrowser *view)> updateSecurityZone;
    // A drop-down list opening below `point` fits between it and the
    // screen's bottom edge.
    std::function<void(QMenu *menu, const QPoint &point)> limitMenuHeight;
  };

  GoCommands(TabManager &tabs, QWidget *window, Hooks hooks, QObject *parent = nullptr);

  QAction *actView_GoTo_Back = nullptr;
  QAction *actView_GoTo_Forward = nullptr;
  QAction *actView_GoTo_Home = nullptr; // Alt+Home
  QAction *actView_StopCurrent = nullptr;
  QAction *actView_RefreshCurrent = nullptr;  // F5
  QAction *actView_RefreshCurrent2 = nullptr; // Ctrl+R, in no menu
  TravelMenu *pmGoBack = nullptr;
  TravelMenu *pmGoForward = nullptr;

  // View > Go To (Back, Forward, Home), Stop and Refresh.
  void addToViewMenu(QMenu *pmView);
  // Back and Forward with their lists, Stop, Refresh, Home.
  void addToToolBar(QToolBar *bar);

  void GoBack();
  void GoForward();
  void GoHome();
  void StopCurrent();
  void RefreshCurrent();

private:
  void afterTravel(TovWebBrowser *view);

  TabManager &m_tabs;
  Hooks m_hooks;
};
