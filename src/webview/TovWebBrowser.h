#pragma once

#include "webview/DownloadOptions.h"
#include "webview/HostRequests.h"
#include "webview/PageMessage.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QWidget;
class WebPage;
class WebView;
class RequestPolicy;
class QWebEngineNewWindowRequest;

// One tab's web view: the only door to the page engine. Everything outside
// this folder asks it for what the engine knows (location, title, busy,
// progress, history state) and listens to its events, so no other code needs
// an engine header.
class TovWebBrowser : public QWidget {
  Q_OBJECT
public:
  // Engine command ids of commandStateChanged.
  enum Command { CSC_NAVIGATEFORWARD = 1, CSC_NAVIGATEBACK = 2 };

  explicit TovWebBrowser(QWidget *parent = nullptr);
  ~TovWebBrowser() override;

  // Fields other parts of the browser read and write.
  QString Title;               // page title as last reported
  QWidget *TabSheet = nullptr; // the tab that holds this view
  bool AddressTyped = false;   // the current navigation came from the address box
  bool NavigationFailed = false;
  int Tag = 0; // load progress in percent, 0..100

  // Navigation.
  void Navigate(const QString &url);
  void GoHome();
  void GoBack();
  void GoForward();
  void Refresh();
  void Refresh2(int level); // 1 = normal reload; 3 = bypass the cache
  void Stop();
  // Back to the first entry of this view's own history (Tab Home).
  void GoToFirstHistoryEntry();

  // What the engine knows.
  QString LocationURL() const; // "" before the first navigation
  bool Busy() const;
  bool DocumentComplete() const; // the document's readyState is "complete"
  int FrameCount() const;        // child frames of the document, as last counted
  bool CanGoBack() const;
  bool CanGoForward() const;

  // The address GoHome loads, shared by all views.
  static void setHomePage(const QString &url);
  static QString homePage();

  // Keyboard focus into the page.
  void FocusView();

  // Page state for the status bar. Secure lock: 0 not secure, 2 "Unknown"
  // (a certificate error was let through), 6 a valid certificate.
  int SecureLockState() const { return m_secureLock; }
  bool PrivacyImpacted() const { return m_privacyImpacted; }
  bool ZoneRestricted() const; // scripts and plugins are off for this page
  // Which addresses load without scripts and plugins (the restricted zone).
  static void setRestrictedZoneTest(std::function<bool(const QString &url)> test);
  // Replaces the document body (the blank-page panel).
  void SetBodyHtml(const QString &html);
  // Runs a script in the page's own world, as a bookmarklet does
  // (TovWebBrowserScript.cpp).
  void ExecScript(const QString &script);
  qint64 RenderProcessPid() const;
  // The latest load failed (the engine shows its error page), or the page's
  // process is gone; both clear when the next load starts.
  bool LoadFailed() const { return m_loadFailed; }
  bool ProcessGone() const { return m_processGone; }

  // What the page may download and run (TovWebBrowserHost.cpp). Setting them
  // recomputes the flags and puts them into effect on the page's requests and
  // settings at once; a reload makes the current document follow them.
  TDownloadControlOptions DownloadOptions() const { return m_downloadOptions; }
  void setDownloadOptions(TDownloadControlOptions options);
  quint32 DownloadControlFlags() const { return m_downloadControlFlags; }
  // How the view presents pages. Only SCROLL_NO has an engine switch (the
  // scroll bars); the rest are kept for whoever reads the flags.
  TUserInterfaceOptions UserInterfaceOptions() const { return m_userInterfaceOptions; }
  void setUserInterfaceOptions(TUserInterfaceOptions options);
  quint32 HostInfoFlags() const { return m_hostInfoFlags; }
  // What every tab's view starts with: the system download options, flat
  // borders and scroll bars, form completion, fpExceptions off.
  void SetupAsTabView();
  // Kept for those who set it. The engine runs page scripts in its own
  // processes, so there is no floating-point control word in ours to mask.
  bool fpExceptions = true;
  QString HelpFile; // kept, never used

  // The user's recent input inside this view, kept by the input router and
  // read by the popup filter: window-message numbers for mouse buttons
  // (0x201 left down ...) and virtual-key numbers for navigation keys.
  quint32 PrevMouseMessage = 0;
  quint32 LastMouseMessage = 0;
  quint32 PrevKey = 0;
  quint32 LastKey = 0;
  void ResetUserInput();
  // The address of the latest top-level navigation or new-window request.
  QString LastTranslatedUrl;
  // Only while newWindowRequested is being handled: the page's new window
  // goes into `target`'s page (a fresh tab's), so what the engine already
  // holds for it, POST data and window.opener, survives. A request nobody
  // takes is refused. False outside the handler, for this view itself, or
  // when the window has been handed on already.
  bool OpenNewWindowIn(TovWebBrowser *target);
  // The link under the mouse pointer, "" when none.
  QString HoveredLink() const { return m_hoveredLink; }

  // Set once the view's tab has closed: the page is being led away before it
  // is destroyed. Whoever handles its new-window requests refuses them then
  // (TovWebBrowserClose.cpp).
  bool Closing = false;
  // Marks the view Closing and leads its page to "about:blank", so the page's
  // unload handlers run before it goes. With refuseNavigation every other
  // navigation the page starts from then on is refused.
  void LeadAwayForClose(bool refuseNavigation);
  // The user pressed a button or key in the page since its document began.
  // Only such a page may ask "leave this page?" (the engine's own rule), so
  // only its tab has to wait for an answer before it closes.
  void NoteUserActivation() { m_userActivated = true; }
  bool MayAskBeforeClose() const { return m_userActivated && !Closing; }
  // Lets the page answer whether it may be closed, asking the user when its
  // unload handler wants that: closeApproved follows unless the user chose
  // to stay. A page that neither answers nor asks within CloseAnswerMs is
  // approved.
  void RequestClose();
  bool CloseRequested() const { return m_closeRequested; }
  static constexpr int CloseAnswerMs = 2000;
  // A script dialog of the page is open: the page must not be deleted under
  // it.
  bool InPageDialog() const;

  // Host hooks; unset, the engine does its own thing. Return true when the
  // host has handled the request: showed its own menu at `pos` (view
  // coordinates), or showed the message and filled in the answer.
  std::function<bool(TovWebBrowser *sender, const QPoint &pos)> OnShowContextMenu;
  std::function<bool(TovWebBrowser *sender, TPageMessage &message)> OnShowMessage;
  // Asked for every top-level navigation before its request leaves (also for
  // redirects and reloads): true cancels it, so nothing is fetched.
  std::function<bool(TovWebBrowser *sender, const QString &url)> OnBeforeNavigate;

  // Questions the engine leaves to its host (TovWebBrowserQuestions.cpp).
  // A sign-in must be answered before the hook returns: true with user and
  // password filled in signs in, false cancels. Unset, every sign-in is
  // cancelled. The view stops asking after MaxSignInAttempts for one site and
  // realm in one load, so a wrong password cannot loop.
  static constexpr int MaxSignInAttempts = 3;
  std::function<bool(TovWebBrowser *sender, TSignInRequest &request)> OnSignIn;
  // Certificate errors are refused unless the host was allowed for this run.
  static void AllowCertificateErrors(const QString &host);
  static bool CertificateErrorsAllowed(const QString &host);
  // The answer to permissionRequested; unanswered requests stay pending
  // until the page goes.
  void AnswerPermission(const QString &origin, TPermission permission, bool granted);
  // The page's own full-screen state (a video), apart from the window's.
  bool PageFullScreen() const { return m_fullScreen != nullptr; }
  void ExitPageFullScreen();
  // Puts a notice strip above the page; it goes with the view.
  void ShowNotice(QWidget *notice);

signals:
  void titleChanged(const QString &title);
  void statusTextChanged(const QString &text);
  void progressChanged(int percent);
  void commandStateChanged(int command, bool enabled);
  void locationChanged(const QString &url);
  void navigationStarted(const QString &url);
  void documentCompleted(const QString &url);
  void busyChanged(bool busy);
  void windowClosing(); // the page asked to close its window
  // The answer to RequestClose when the page may go (the user chose to
  // leave, or nothing was asked). "Stay" sends nothing: the tab stays.
  void closeApproved();
  // The page asked for a new window; userInitiated when a click or key of
  // the user led to it (a middle click on a link, a target="_blank" link).
  void newWindowRequested(const QString &url, bool userInitiated);
  void closeQueried(); // someone asked the view itself to close
  void navigateError(const QString &url, int errorCode);
  void renderProcessGone(); // the page's process crashed or was killed
  void secureLockIconChanged(int state);
  // The page failed to load because its certificate did not verify (not
  // emitted for a refused part of a page that loaded).
  void certificateRefused(const TCertificateProblem &problem);
  void permissionRequested(const QString &origin, TPermission permission);
  void permissionRequestCanceled(const QString &origin, TPermission permission);
  void pageFullScreenChanged(bool on);
  void privacyImpactedChanged(bool impacted);
  void messageShowing(); // an alert, confirm or prompt is about to be shown
  void scriptError(const QString &source, int line, const QString &message);
  // The page's `external` object, arguments already checked.
  void externalAddFavorite(const QString &url, const QString &title);
  void externalImportExportFavorites(bool import, const QString &path);
  void externalShowBrowserUI(const QString &name);

protected:
  void closeEvent(QCloseEvent *event) override;

private:
  void onLoadStarted();
  void onLoadProgress(int percent);
  void onLoadFinished(bool ok);
  void onUrlChanged();
  void updateCommandStates();
  void countFrames();
  void wirePageEvents(); // TovWebBrowserEvents.cpp
  void updateSecureLock(bool loadOk);
  void setPrivacyImpacted(bool impacted);
  void wireHostCallbacks(); // TovWebBrowserHost.cpp
  void showContextMenu(const QPoint &pos);
  void wireHostQuestions(); // TovWebBrowserQuestions.cpp
  void onCertificateError(const class QWebEngineCertificateError &error);
  void setPageFullScreen(bool on);

  WebView *m_view = nullptr;
  WebPage *m_page = nullptr;
  bool m_busy = false;
  bool m_complete = false;
  int m_frameCount = 0;
  bool m_canBack = false;
  bool m_canForward = false;
  int m_secureLock = 0;
  bool m_privacyImpacted = false;
  bool m_certErrorThisLoad = false;
  bool m_loadFailed = false;
  bool m_processGone = false;
  RequestPolicy *m_requestPolicy = nullptr;
  TDownloadControlOptions m_downloadOptions = DefaultDownloadOptions();
  quint32 m_downloadControlFlags = DownloadControlFlagsOf(DefaultDownloadOptions());
  TUserInterfaceOptions m_userInterfaceOptions;
  quint32 m_hostInfoFlags = 0;
  QString m_hoveredLink;
  // Set by LeadAwayForClose.
  bool m_refuseNavigation = false;
  bool m_userActivated = false;
  bool m_closeRequested = false;
  void onWindowCloseRequested();
  void onUnloadAnswered(bool leave);
  // Set only while newWindowRequested is being emitted.
  QWebEngineNewWindowRequest *m_newWindowRequest = nullptr;
  // Sign-in questions asked per site and realm during the current load.
  QHash<QString, int> m_signInAttempts;
  // Refused in the current load; reported if the load fails because of it.
  std::optional<TCertificateProblem> m_refusedCertificate;
  // The top-level window holding the engine view while the page is full
  // screen; null otherwise.
  QWidget *m_fullScreen = nullptr;
};
