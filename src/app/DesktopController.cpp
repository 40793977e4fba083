/*
 * Creates the six desktop controllers in a fixed order, each parented to this object and handed
 * only the shared parts it needs. The clearing controller comes first because the Internet options
 * controller takes its four clear-history actions. The security controller's callback reaches the
 * options controller through m_options only when it runs, after construction.
 */
#include "app/DesktopController.h"

#include "app/ClearHistoryController.h"
#include "app/DefaultBrowserMenu.h"
#include "app/FavoritesTransfer.h"
#include "app/InternetOptionsController.h"
#include "app/MailController.h"
#include "app/SecurityController.h"

#include <QAction>

DesktopController::DesktopController(const Parts &parts, QWidget *window, QObject *parent)
    : QObject(parent) {
  m_clearing = new ClearHistoryController(parts.traces, window, parts.refreshHistory, this);
  const ClearHistoryController &c = *m_clearing;
  // The options controller reuses the clearing controller's actions, so m_clearing must exist
  // before this line.
  m_options = new InternetOptionsController(
      parts.tabs, parts.security, parts.statusBar, window,
      {c.actTools_ClearHistory_All, c.actTools_ClearHistory_History,
       c.actTools_ClearHistory_CacheWithOutCookies, c.actTools_ClearHistory_OnlyCookies},
      this);
  // A double click on the zone panel opens the zone settings.
  m_security = new SecurityController(
      parts.tabs, parts.security, parts.statusBar, window,
      [this] { m_options->InternetOptions(TFrmInternetOptions::PageSecurity); }, this);
  m_defaultBrowser = new DefaultBrowserMenu(parts.options, window, this);
  m_favorites = new FavoritesTransfer(window, parts.refreshFavorites, this);
  m_mail = new MailController(parts.tabs, parts.viewSource, window, this);
}
