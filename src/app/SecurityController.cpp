/*
 * Builds six zone actions once and refills the security menu each time it is about to show or the
 * status bar asks for it. Captions come from two translated texts with "%s" replaced by the zone's
 * name. The menu holds the remove action for the current zone, or the three add actions when the
 * zone is Internet. A triggered action changes the mapping for the active page's address and
 * defers the page refresh.
 */
#include "app/SecurityController.h"

#include "chrome/StatusImages.h"
#include "chrome/TovStatusBar.h"
#include "i18n/Messages.h"
#include "system/TovSecurity.h"
#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QTimer>

namespace {
const char *const kAddTo = "COV_AddTo";
const char *const kRemoveFrom = "COV_RemoveFrom";

// A translation that forgot the place of the zone name still names the
// zone: after one blank, for the rest of the run.
QString withPlace(const char *key) {
  QString text = Messages::text(key);
  if (!text.contains(QLatin1String("%s"))) {
    text += QLatin1String(" %s");
    // Storing the text back makes later calls find "%s", so the blank is appended only once.
    Messages::setText(key, text);
  }
  return text;
}
} // namespace

SecurityController::SecurityController(TabManager &tabs, TovSecurity &security,
                                       TovStatusBar *statusBar, QWidget *window,
                                       std::function<void()> openSettings, QObject *parent)
    : QObject(parent), m_tabs(tabs), m_security(security), m_menu(new QMenu(window)) {
  m_menu->setObjectName(QStringLiteral("pmSecurity"));
  actSecurity_AddToINTRANET = zoneAction("actSecurity_AddToINTRANET", TovSecurity::Intranet, false);
  actSecurity_AddToTRUSTED = zoneAction("actSecurity_AddToTRUSTED", TovSecurity::Trusted, false);
  actSecurity_AddToUNTRUSTED =
      zoneAction("actSecurity_AddToUNTRUSTED", TovSecurity::Restricted, false);
  actSecurity_RemoveFromINTRANET =
      zoneAction("actSecurity_RemoveFromINTRANET", TovSecurity::Intranet, true);
  actSecurity_RemoveFromTRUSTED =
      zoneAction("actSecurity_RemoveFromTRUSTED", TovSecurity::Trusted, true);
  actSecurity_RemoveFromUNTRUSTED =
      zoneAction("actSecurity_RemoveFromUNTRUSTED", TovSecurity::Restricted, true);
  connect(m_menu, &QMenu::aboutToShow, this, &SecurityController::pmSecurityPopup);

  if (statusBar) {
    connect(statusBar, &TovStatusBar::securityMenuRequested, this, [this](const QPoint &at) {
      pmSecurityPopup();
      // When the current zone matches none of the cases, the menu stays empty and no popup opens.
      if (!m_menu->actions().isEmpty())
        m_menu->popup(at);
    });
    connect(statusBar, &TovStatusBar::securitySettingsRequested, this,
            [this, openSettings = std::move(openSettings)] {
              if (openSettings)
                openSettings();
              // The active page is refreshed after the settings, so the panel reflects any change
              // made there.
              m_tabs.RefreshActivePage();
            });
  }
}

QAction *SecurityController::zoneAction(const char *name, int zone, bool remove) {
  // Their captions name the zone, set each time the menu opens.
  auto *a = new QAction(QString::fromLatin1(name), m_menu->parentWidget());
  a->setObjectName(QString::fromLatin1(name));
  a->setIcon(QIcon(StatusImages::zone(zone)));
  connect(a, &QAction::triggered, this, [this, zone, remove] { changeZone(zone, remove); });
  return a;
}

void SecurityController::pmSecurityPopup() {
  const QString addTo = withPlace(kAddTo);
  const QString removeFrom = withPlace(kRemoveFrom);
  // text refers to addTo or removeFrom, which both live until the function returns.
  const struct {
    QAction *action;
    int zone;
    const QString &text;
  } items[] = {
      {actSecurity_AddToINTRANET, TovSecurity::Intranet, addTo},
      {actSecurity_AddToTRUSTED, TovSecurity::Trusted, addTo},
      {actSecurity_AddToUNTRUSTED, TovSecurity::Restricted, addTo},
      {actSecurity_RemoveFromINTRANET, TovSecurity::Intranet, removeFrom},
      {actSecurity_RemoveFromTRUSTED, TovSecurity::Trusted, removeFrom},
      {actSecurity_RemoveFromUNTRUSTED, TovSecurity::Restricted, removeFrom},
  };
  for (const auto &item : items) {
    // Copied because replace edits in place and the shared text must keep its "%s" for the next
    // item.
    QString caption = item.text;
    item.action->setText(caption.replace(QLatin1String("%s"), TovSecurity::ZoneName(item.zone)));
  }

  // Only a page with an address of its own can be given a zone; a site is
  // only trusted over a secure connection.
  const TovWebBrowser *view = m_tabs.CurrentView();
  const QString location = view ? view->LocationURL().toLower() : QString();
  const bool hasSite = view && !location.isEmpty() && location != QLatin1String("about:blank");
  actSecurity_AddToINTRANET->setEnabled(hasSite);
  actSecurity_AddToUNTRUSTED->setEnabled(hasSite);
  actSecurity_AddToTRUSTED->setEnabled(view && location.startsWith(QLatin1String("https://")));

  // The menu is rebuilt from scratch; remove actions keep whatever enabled state they already had.
  m_menu->clear();
  switch (m_security.ZoneIndex()) {
  case TovSecurity::Intranet:
    m_menu->addAction(actSecurity_RemoveFromINTRANET);
    break;
  case TovSecurity::Trusted:
    m_menu->addAction(actSecurity_RemoveFromTRUSTED);
    break;
  case TovSecurity::Internet:
    m_menu->addAction(actSecurity_AddToINTRANET);
    m_menu->addAction(actSecurity_AddToTRUSTED);
    m_menu->addAction(actSecurity_AddToUNTRUSTED);
    break;
  case TovSecurity::Restricted:
    m_menu->addAction(actSecurity_RemoveFromUNTRUSTED);
    break;
  default:
    break;
  }
}

void SecurityController::changeZone(int zone, bool remove) {
  TovWebBrowser *view = m_tabs.CurrentView();
  // Without an active view, the choice does nothing.
  if (!view)
    return;
  m_security.SetZoneMapping(view->LocationURL(), zone, remove);
  // The panel catches up once the menu has gone.
  QTimer::singleShot(0, &m_tabs, [tabs = &m_tabs] { tabs->RefreshActivePage(); });
}
