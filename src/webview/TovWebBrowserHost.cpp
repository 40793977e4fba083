// The host side of TovWebBrowser: download and interface options, the hooks
// a host may put between the engine and the user, and the request and
// navigation fields other parts read.
#include "webview/TovWebBrowser.h"

#include "webview/RequestPolicy.h"
#include "webview/WebPage.h"

#include <QMenu>
#include <QPointer>
#include <QWebEngineNavigationRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineSettings>

void TovWebBrowser::wireHostCallbacks() {
  // The policy belongs to the page: it goes when the page goes, and no other
  // page sees its rules.
  m_requestPolicy = new RequestPolicy(m_page);
  m_page->setUrlRequestInterceptor(m_requestPolicy);
  setDownloadOptions(m_downloadOptions);
  setUserInterfaceOptions(m_userInterfaceOptions);

  connect(m_page, &QWebEnginePage::linkHovered, this,
          [this](const QString &url) { m_hoveredLink = url; });
  // The engine shows no address to its host before a navigation; the request
  // is the nearest point where the host sees it. Frames keep the page's.
  connect(m_page, &QWebEnginePage::navigationRequested, this,
          [this](QWebEngineNavigationRequest &request) {
            if (request.isMainFrame())
              m_lastTranslatedUrl = request.url().toString();
          });
  connect(m_page, &QWebEnginePage::newWindowRequested, this,
          [this](QWebEngineNewWindowRequest &request) {
            m_lastTranslatedUrl = request.requestedUrl().toString();
            // The request lives only as long as this event; OpenNewWindowIn
            // reaches it through the pointer meanwhile.
            const QPointer<TovWebBrowser> self(this);
            m_newWindowRequest = &request;
            emit newWindowRequested(m_lastTranslatedUrl, request.isUserInitiated());
            if (self)
              m_newWindowRequest = nullptr;
          });

  m_view->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(m_view, &QWidget::customContextMenuRequested, this, &TovWebBrowser::showContextMenu);
  m_page->beforeNavigate = [this](const QUrl &url) {
    return OnBeforeNavigate && OnBeforeNavigate(this, url.toString());
  };
  m_page->showMessage = [this](TPageMessage &message) {
    return OnShowMessage && OnShowMessage(this, message);
  };
}

bool TovWebBrowser::OpenNewWindowIn(TovWebBrowser *target) {
  if (!m_newWindowRequest || !target || target == this)
    return false;
  QWebEngineNewWindowRequest *request = m_newWindowRequest;
  m_newWindowRequest = nullptr;
  request->openIn(target->m_page);
  return true;
}

void TovWebBrowser::showContextMenu(const QPoint &pos) {
  if (OnShowContextMenu && OnShowContextMenu(this, pos))
    return;
  // Unhandled: the engine's own menu for what is under the pointer.
  QMenu *menu = m_view->createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(m_view->mapToGlobal(pos));
}

void TovWebBrowser::setDownloadOptions(TDownloadControlOptions options) {
  m_downloadOptions = options;
  m_downloadControlFlags = DownloadControlFlagsOf(options);
  m_requestPolicy->setOptions(options);
  m_page->setOwnScriptsEnabled(!options.contains(DLCTL_NO_SCRIPTS));
  // Images refused by the policy would still come from the cache without
  // this; together nothing of an image is shown.
  m_page->settings()->setAttribute(QWebEngineSettings::AutoLoadImages,
                                   options.contains(DLCTL_DLIMAGES));
}

void TovWebBrowser::setUserInterfaceOptions(TUserInterfaceOptions options) {
  m_userInterfaceOptions = options;
  m_hostInfoFlags = HostInfoFlagsOf(options);
  m_page->settings()->setAttribute(QWebEngineSettings::ShowScrollBars,
                                   !options.contains(TUserInterfaceOption::SCROLL_NO));
}

void TovWebBrowser::SetupAsTabView() {
  TUserInterfaceOptions ui = m_userInterfaceOptions;
  ui.insert(TUserInterfaceOption::NO3DBORDER);
  ui.insert(TUserInterfaceOption::FLAT_SCROLLBAR);
  ui.insert(TUserInterfaceOption::ENABLE_FORMS_AUTOCOMPLETE);
  setUserInterfaceOptions(ui);
  setDownloadOptions(SystemDownloadOptions());
}
