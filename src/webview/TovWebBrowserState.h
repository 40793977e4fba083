#pragma once

// What a TovWebBrowser keeps of its page between the engine's events; only
// the view's own files see it.
#include "webview/PageHostOptions.h"
#include "webview/RecordedInput.h"
#include "webview/TovWebBrowser.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class RequestPolicy;
class QWebEngineNewWindowRequest;
class QWebEngineDownloadRequest;

struct TovWebBrowser::State {
  // A page that neither answers RequestClose nor asks within this is approved.
  static constexpr int CloseAnswerMs = 2000;

  QString title;
  int progress = 0;
  bool busy = false;
  bool complete = false;
  QString laterUrl;        // an address to load when the tab is first shown
  bool formEdited = false; // as the page said before it last went to sleep
  // What keeps a background page awake: downloads it started that still
  // run, and a camera, microphone, screen or position it was let use in
  // its current document.
  QList<QPointer<QWebEngineDownloadRequest>> downloads;
  bool permissionInUse = false;
  int frameCount = 0;
  bool canBack = false;
  bool canForward = false;
  int secureLock = 0;
  bool privacyImpacted = false;
  bool certErrorThisLoad = false;
  bool loadFailed = false;
  bool processGone = false;
  QWidget *tabSheet = nullptr;
  bool addressTyped = false;
  bool navigationFailed = false;
  QString lastTranslatedUrl;
  RecordedInput input;
  RequestPolicy *requestPolicy = nullptr;
  std::unique_ptr<PageHostOptions> hostOptions;
  QString hoveredLink;
  bool closing = false;
  bool refuseNavigation = false; // set by LeadAwayForClose
  bool userActivated = false;    // a button or key in this document
  bool closeRequested = false;
  // Set only while newWindowRequested is being emitted.
  QWebEngineNewWindowRequest *newWindowRequest = nullptr;
  // Sign-in questions asked per site and realm during the current load.
  QHash<QString, int> signInAttempts;
  // Refused in the current load; reported if the load fails because of it.
  std::optional<TCertificateProblem> refusedCertificate;
  // The top-level window holding the engine view while the page is full
  // screen; null otherwise.
  QWidget *fullScreen = nullptr;
};
