#pragma once

#include "webview/DownloadOptions.h"

class RequestPolicy;
class WebPage;

// What one page may download and run, and how it is shown. Setting them
// takes effect on the page's next request. A tab's options are set before
// its page exists when it waits to be shown; they reach the page as it is
// made (attach).
class PageHostOptions {
public:
  PageHostOptions() = default;
  PageHostOptions(WebPage *page, RequestPolicy *policy);
  void attach(WebPage *page, RequestPolicy *policy);

  TDownloadControlOptions DownloadOptions() const { return m_downloadOptions; }
  void setDownloadOptions(TDownloadControlOptions options);
  quint32 DownloadControlFlags() const { return m_downloadControlFlags; }
  TUserInterfaceOptions UserInterfaceOptions() const { return m_userInterfaceOptions; }
  void setUserInterfaceOptions(TUserInterfaceOptions options);
  quint32 HostInfoFlags() const { return m_hostInfoFlags; }
  // A tab's page: the system's download options, flat borders, form completion.
  void SetupAsTabView();

private:
  WebPage *m_page = nullptr;
  RequestPolicy *m_policy = nullptr;
  TDownloadControlOptions m_downloadOptions = DefaultDownloadOptions();
  quint32 m_downloadControlFlags = DownloadControlFlagsOf(DefaultDownloadOptions());
  TUserInterfaceOptions m_userInterfaceOptions;
  quint32 m_hostInfoFlags = 0;
};
