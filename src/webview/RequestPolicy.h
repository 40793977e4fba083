#pragma once

#include "webview/DownloadOptions.h"

#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>

class QUrl;

// One page's download options put into effect on the requests the page makes.
// Installed on a single page, so each tab keeps its own rules; the engine
// calls it on the user-interface thread.
//
// What is refused:
//  - images without DLCTL_DLIMAGES;
//  - audio and video without DLCTL_VIDEOS. The engine loads both as one
//    media type and never plays the old background-sound element at all, so
//    DLCTL_BGSOUNDS has nothing of its own to act on;
//  - plugin objects and what they fetch with DLCTL_NO_RUNACTIVEXCTLS,
//    DLCTL_NO_JAVA or DLCTL_NO_DLACTIVEXCTLS: a plugin's code arrives with its
//    object, so refusing the download and refusing to run are one here. The
//    engine runs no plugins unless its plugin setting is on, so this guards
//    the day it is; an object showing a plain page loads as a frame;
//  - frames inside the page with DLCTL_NO_FRAMEDOWNLOAD;
//  - script files and workers with DLCTL_NO_SCRIPTS (scripts are also turned
//    off in the page's settings; refusing the files saves the download);
//  - every network request (http, https, ftp, ws, wss) with DLCTL_OFFLINE or
//    DLCTL_FORCEOFFLINE, except to this computer itself (the same rule as
//    the app-wide switch, OfflineMode). The engine has no per-page cache-only
//    mode, so an offline page is refused even when the cache holds it.
// The other elements are kept and counted in the flags but change nothing
// the engine offers a switch for.
class RequestPolicy : public QWebEngineUrlRequestInterceptor {
  Q_OBJECT
public:
  explicit RequestPolicy(QObject *parent = nullptr) : QWebEngineUrlRequestInterceptor(parent) {}

  void setOptions(TDownloadControlOptions options) { m_options = options; }
  TDownloadControlOptions options() const { return m_options; }

  void interceptRequest(QWebEngineUrlRequestInfo &info) override;

  static bool Refuses(TDownloadControlOptions options, QWebEngineUrlRequestInfo::ResourceType type,
                      const QUrl &url);

private:
  TDownloadControlOptions m_options = DefaultDownloadOptions();
};
