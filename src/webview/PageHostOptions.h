#pragma once

#include "webview/DownloadOptions.h"

class RequestPolicy;
class WebPage;

// What one page may download and run, and how it is shown. Setting them
// takes effect on the page's next request.
class PageHostOptions {
public:
  PageHostOptions(WebPage *page, RequestPolicy *policy);

  TDownloadControlOptions DownloadOptions() const { return m_downloadOptions; }
  void setDownloadOptions(TDownloadControlOptions options);
  quint32 DownloadControlFlags() const { return m_downloadControlFlags; }
  TUserInterfaceOptions UserInterfaceOptions() const { return m_userInterfaceOptions; }
  void setUserInterfaceOptions(TUserInterfaceOptions options);
  quint32 HostInfoFlags() const { return m_hostInfoFlags; }
  // A tab's page: the system's download options, flat borders, form completion.
  void SetupAsTabView();

private:
  WebPage *m_page;
  RequestPolicy *m_policy;
  TDownloadControlOptions m_downloadOptions = DefaultDownloadOptions();
  quint32 m_downloadControlFlags = DownloadControlFlagsOf(DefaultDownloadOptions());
  TUserInterfaceOptions m_userInterfaceOptions;
  quint32 m_hostInfoFlags = 0;
};
