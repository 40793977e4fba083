/*
 * Decides per request whether a page's download options refuse it: the offline flags are checked
 * first, then the resource type selects the flag that matters. interceptRequest applies this to
 * the options stored by setOptions.
 */
#include "webview/RequestPolicy.h"

#include "webview/OfflineMode.h"

#include <QUrl>

bool RequestPolicy::Refuses(TDownloadControlOptions o, QWebEngineUrlRequestInfo::ResourceType type,
                            const QUrl &url) {
  using Info = QWebEngineUrlRequestInfo;
  // Checked before the type, so an offline page refuses an image to a network address even when
  // DLCTL_DLIMAGES is set.
  if ((o.contains(DLCTL_OFFLINE) || o.contains(DLCTL_FORCEOFFLINE)) &&
      OfflineMode::needsNetwork(url))
    return true;
  switch (type) {
  case Info::ResourceTypeImage:
    return !o.contains(DLCTL_DLIMAGES);
  case Info::ResourceTypeMedia:
    return !o.contains(DLCTL_VIDEOS);
  case Info::ResourceTypeObject:
  case Info::ResourceTypePluginResource:
    // Any one of the three flags is enough to refuse.
    return o.contains(DLCTL_NO_RUNACTIVEXCTLS) || o.contains(DLCTL_NO_JAVA) ||
           o.contains(DLCTL_NO_DLACTIVEXCTLS);
  case Info::ResourceTypeSubFrame:
  case Info::ResourceTypeNavigationPreloadSubFrame:
    return o.contains(DLCTL_NO_FRAMEDOWNLOAD);
  case Info::ResourceTypeScript:
  case Info::ResourceTypeWorker:
  case Info::ResourceTypeSharedWorker:
  case Info::ResourceTypeServiceWorker:
    return o.contains(DLCTL_NO_SCRIPTS);
  // Types not listed here, such as the main frame, are only ever refused by the offline rule
  // above.
  default:
    return false;
  }
}

void RequestPolicy::interceptRequest(QWebEngineUrlRequestInfo &info) {
  if (Refuses(m_options, info.resourceType(), info.requestUrl()))
    info.block(true);
}
