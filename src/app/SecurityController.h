#pragma once

#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QPoint;
class QWidget;
class TabManager;
class TovSecurity;
class TovStatusBar;

// The zone panel of the status bar: its menu moves the active page's site
// into the intranet, trusted or restricted zone or out of it again, and a
// double click opens the zone settings. The menu offers only what applies to
// the zone the panel shows.
class SecurityController : public QObject {
  Q_OBJECT
public:
  // The actions and the menu are children of `window`, where the language
  // files find them by name. `openSettings` shows the zone settings.
  SecurityController(TabManager &tabs, TovSecurity &security, TovStatusBar *statusBar,
                     QWidget *window, std::function<void()> openSettings,
                     QObject *parent = nullptr);

  QAction *actSecurity_AddToINTRANET = nullptr;
  QAction *actSecurity_AddToTRUSTED = nullptr;
  QAction *actSecurity_AddToUNTRUSTED = nullptr;
  QAction *actSecurity_RemoveFromINTRANET = nullptr;
  QAction *actSecurity_RemoveFromTRUSTED = nullptr;
  QAction *actSecurity_RemoveFromUNTRUSTED = nullptr;

  QMenu *pmSecurity() const { return m_menu; }
  // Fills the menu for the zone of the active page (before it shows).
  void pmSecurityPopup();

private:
  QAction *zoneAction(const char *name, int zone, bool remove);
  void changeZone(int zone, bool remove);

  TabManager &m_tabs;
  TovSecurity &m_security;
  QMenu *m_menu;
};
