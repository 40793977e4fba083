/*
 * Keeps a page's download and user-interface options together with the flags derived from them,
 * and pushes them to the page and its request policy whenever a page is attached.
 */
#include "webview/PageHostOptions.h"

#include "webview/RequestPolicy.h"
#include "webview/WebPage.h"

#include <QWebEngineSettings>

PageHostOptions::PageHostOptions(WebPage *page, RequestPolicy *policy) {
  attach(page, policy);
}

void PageHostOptions::attach(WebPage *page, RequestPolicy *policy) {
  m_page = page;
  m_policy = policy;
  // Replaying the stored options applies what was set while no page existed; with a null page they
  // are only recorded.
  setDownloadOptions(m_downloadOptions);
  setUserInterfaceOptions(m_userInterfaceOptions);
}

void PageHostOptions::setDownloadOptions(TDownloadControlOptions options) {
  m_downloadOptions = options;
  m_downloadControlFlags = DownloadControlFlagsOf(options);
  if (!m_page)
    return;
  m_policy->setOptions(options);
  m_page->setOwnScriptsEnabled(!options.contains(DLCTL_NO_SCRIPTS));
  // Images refused by the policy would still come from the cache without
  // this; together nothing of an image is shown.
  m_page->settings()->setAttribute(QWebEngineSettings::AutoLoadImages,
                                   options.contains(DLCTL_DLIMAGES));
}

void PageHostOptions::setUserInterfaceOptions(TUserInterfaceOptions options) {
  m_userInterfaceOptions = options;
  m_hostInfoFlags = HostInfoFlagsOf(options);
  if (!m_page)
    return;
  m_page->settings()->setAttribute(QWebEngineSettings::ShowScrollBars,
                                   !options.contains(TUserInterfaceOption::SCROLL_NO));
}

// Adds to the current interface options rather than replacing them, then sets the system download
// options.
void PageHostOptions::SetupAsTabView() {
  TUserInterfaceOptions ui = m_userInterfaceOptions;
  ui.insert(TUserInterfaceOption::NO3DBORDER);
  ui.insert(TUserInterfaceOption::FLAT_SCROLLBAR);
  ui.insert(TUserInterfaceOption::ENABLE_FORMS_AUTOCOMPLETE);
  setUserInterfaceOptions(ui);
  setDownloadOptions(SystemDownloadOptions());
}
