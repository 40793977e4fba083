/*
 * Builds the actions that open the Internet Options dialog and the privacy report, and pushes
 * System.ini's accepted languages and third-party cookie choice into the web engine. The
 * constructor applies those settings once. InternetOptions applies them again only after the
 * dialog is accepted and saved, and it refreshes the active page either way. PrivacyReport reads
 * the privacy monitor's records for the current tab's address and shows them in a modal report.
 */
#include "app/InternetOptionsController.h"

#include "app/TFrmPrivacyReport.h"
#include "chrome/TovStatusBar.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "system/InternetSettings.h"
#include "tabs/TabManager.h"
#include "webview/InternetSettingsEngine.h"
#include "webview/PrivacyMonitor.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QUrl>

InternetOptionsController::InternetOptionsController(TabManager &tabs, TovSecurity &security,
                                                     TovStatusBar *statusBar, QWidget *window,
                                                     QList<QAction *> clearing, QObject *parent)
    : QObject(parent), m_tabs(tabs), m_security(security), m_window(window),
      m_clearing(std::move(clearing)) {
  actOptions_InternetOptions = new QAction(QStringLiteral("&Internet Options..."), window);
  actOptions_InternetOptions->setObjectName(QStringLiteral("actOptions_InternetOptions"));
  connect(actOptions_InternetOptions, &QAction::triggered, this, [this] { InternetOptions(); });
  actView_PrivacyReport = new QAction(QStringLiteral("Pri&vacy Report..."), window);
  actView_PrivacyReport->setObjectName(QStringLiteral("actView_PrivacyReport"));
  connect(actView_PrivacyReport, &QAction::triggered, this,
          &InternetOptionsController::PrivacyReport);
  // The status bar is optional; without one, only the menu action opens the report. A click on its
  // privacy panel also refreshes the active page after the report closes, which the menu action
  // does not do.
  if (statusBar) {
    connect(statusBar, &TovStatusBar::privacyReportRequested, this, [this] {
      PrivacyReport();
      m_tabs.RefreshActivePage();
    });
  }
  ApplySettings();
}

void InternetOptionsController::ApplySettings() {
  const IniFile ini(SystemIniPath());
  InternetSettingsEngine::setAcceptLanguages(InternetSettings::AcceptLanguages(ini));
  InternetSettingsEngine::setBlockThirdPartyCookies(InternetSettings::BlockThirdPartyCookies(ini));
}

void InternetOptionsController::InternetOptions(TFrmInternetOptions::Page page) {
  const TovWebBrowser *view = m_tabs.CurrentView();
  // With no current tab the dialog gets an empty address instead of failing.
  TFrmInternetOptions dialog(m_security, view ? view->LocationURL() : QString(), m_clearing,
                             m_window);
  dialog.showPage(page);
  // ApplySettings rereads System.ini, so it has to run after save(); a cancelled dialog leaves the
  // engine's settings as they were.
  if (dialog.exec() == QDialog::Accepted) {
    dialog.save();
    ApplySettings();
  }
  m_tabs.RefreshActivePage();
}

void InternetOptionsController::PrivacyReport() {
  const TovWebBrowser *view = m_tabs.CurrentView();
  // Without a current tab no report is shown at all.
  if (!view)
    return;
  const QString location = view->LocationURL();
  QList<TFrmPrivacyReport::Site> sites;
  // The site that used the cookie, not the address it came with.
  for (const auto &r : PrivacyMonitor::instance()->recordsFor(QUrl(location)))
    sites.append({r.origin
                      .adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                                QUrl::RemoveUserInfo)
                      .toString(),
                  r.refused});
  TFrmPrivacyReport report(location, sites, m_window);
  report.exec();
}
