#pragma once

#include <QObject>

#include <functional>

class ClearHistoryController;
class DefaultBrowserMenu;
class FavoritesTransfer;
class InternetOptionsController;
class MailController;
class QAction;
class QMenu;
class QWidget;
class SecurityController;
class TabManager;
class TovSecurity;
class TovStatusBar;
class TraceCleaner;
struct TovOptions;

// The browser's place on the desktop, one controller per concern: security
// zones, clearing traces, Internet options and the privacy report, the
// default browser, favorites to and from other browsers, mail and HTML
// editors. The
// window builds this once and puts the actions into its menus.
class DesktopController : public QObject {
  Q_OBJECT
public:
  struct Parts {
    TabManager &tabs;
    TovOptions &options;
    TovSecurity &security;
    TraceCleaner &traces;
    TovStatusBar *statusBar;
    // The history menu and tree catch up after the history was cleared.
    std::function<void()> refreshHistory;
    // The favorites menus catch up after an import.
    std::function<void()> refreshFavorites;
    // View > Source: what the Edit button does without an HTML editor.
    QAction *viewSource;
  };
  DesktopController(const Parts &parts, QWidget *window, QObject *parent = nullptr);

  SecurityController &security() const { return *m_security; }
  ClearHistoryController &clearing() const { return *m_clearing; }
  InternetOptionsController &internetOptions() const { return *m_options; }
  DefaultBrowserMenu &defaultBrowser() const { return *m_defaultBrowser; }
  FavoritesTransfer &favoritesTransfer() const { return *m_favorites; }
  MailController &mail() const { return *m_mail; }

private:
  SecurityController *m_security;
  ClearHistoryController *m_clearing;
  InternetOptionsController *m_options;
  DefaultBrowserMenu *m_defaultBrowser;
  FavoritesTransfer *m_favorites;
  MailController *m_mail;
};
