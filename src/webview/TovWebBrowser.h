#pragma once

#include "webview/DownloadOptions.h"
#include "webview/HostRequests.h"
#include "webview/PageMessage.h"
#include "webview/RecordedInput.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class WebPage;
class WebView;
class RequestPolicy;
class QWebEngineNewWindowRequest;

// One tab's web view: the only door to the page engine. Everything outside
// this folder asks it for what the engine knows and listens to its events, so
// no other code needs an engine header. The rest of its surface is what a tab
// keeps about its page.
class TovWebBrowser : public QWidget {
  Q_OBJECT
public:
  enum Command { CSC_NAVIGATEFORWARD = 1, CSC_NAVIGATEBACK = 2 }; // of commandStateChanged

  explicit TovWebBrowser(QWidget *parent = nullptr);
  ~TovWebBrowser() override;

  void Navigate(const QString &url);
  void GoHome(); // to the address setHomePage gave, shared by all views
  static void setHomePage(const QString &url);
  void GoBack();
  void GoForward();
  void GoToFirstHistoryEntry(); // Tab Home
  void Refresh(bool bypassCache = false);
  void Stop();

  // What the engine knows. LocationURL is "" before the first navigation;
  // LoadFailed and ProcessGone clear when the next load starts.
  QString LocationURL() const;
  QString Title() const { return m_title; }
  int progress() const { return m_progress; } // of the current load, 0..100
  bool Busy() const { return m_busy; }
  bool DocumentComplete() const { return m_complete; } // readyState is "complete"
  int FrameCount() const { return m_frameCount; }      // as counted at completion
  bool CanGoBack() const;
  bool CanGoForward() const;
  bool LoadFailed() const { return m_loadFailed; }
  bool ProcessGone() const { return m_processGone; }
  qint64 RenderProcessPid() const;
  QString HoveredLink() const { return m_hoveredLink; } // "" when none
  // The address of the latest top-level navigation or new-window request.
  QString LastTranslatedUrl() const { return m_lastTranslatedUrl; }
  // 0 not secure, 2 "Unknown" (a certificate error let through), 6 valid.
  int SecureLockState() const { return m_secureLock; }
  bool PrivacyImpacted() const { return m_privacyImpacted; }
  bool ZoneRestricted() const; // scripts and plugins are off for this page
  static void setRestrictedZoneTest(std::function<bool(const QString &url)> test);

  // What the tab keeps about its page.
  QWidget *TabSheet() const { return m_tabSheet; }
  void setTabSheet(QWidget *sheet) { m_tabSheet = sheet; }
  bool AddressTyped() const { return m_addressTyped; } // the load came from the address box
  void setAddressTyped(bool typed) { m_addressTyped = typed; }
  bool NavigationFailed() const { return m_navigationFailed; }
  void setNavigationFailed(bool failed) { m_navigationFailed = failed; }

  // For the page's own parts in this folder (saving, printing, finding, ...);
  // outside it the engine's types are incomplete and of no use.
  WebPage *enginePage() const { return m_page; }
  WebView *engineView() const { return m_view; }

  void FocusView();
  void SetBodyHtml(const QString &html);  // the blank-page panel
  void ExecScript(const QString &script); // in the page's own world, as a bookmarklet

  // What the page may download and run, and how it is shown
  // (TovWebBrowserHost.cpp): setting them takes effect on the next request.
  TDownloadControlOptions DownloadOptions() const { return m_downloadOptions; }
  void setDownloadOptions(TDownloadControlOptions options);
  quint32 DownloadControlFlags() const { return m_downloadControlFlags; }
  TUserInterfaceOptions UserInterfaceOptions() const { return m_userInterfaceOptions; }
  void setUserInterfaceOptions(TUserInterfaceOptions options);
  quint32 HostInfoFlags() const { return m_hostInfoFlags; }
  void SetupAsTabView(); // the system download options, flat borders

  // While newWindowRequested is handled only: the page's new window goes into
  // `target`'s page, so its POST data and window.opener survive.
  bool OpenNewWindowIn(TovWebBrowser *target);

  // Closing (TovWebBrowserClose.cpp). LeadAwayForClose marks the view Closing
  // and loads "about:blank" so the unload handlers run. Only a page the user
  // has touched may ask "leave this page?", so only its tab waits for
  // closeApproved after RequestClose.
  bool Closing() const { return m_closing; }
  void LeadAwayForClose(bool refuseNavigation);
  bool MayAskBeforeClose() const { return m_userActivated && !m_closing; }
  void RequestClose();
  bool InPageDialog() const; // the page must not be deleted under its dialog

  // Host hooks: true when the host handled it. Unset, the engine decides,
  // and every sign-in is cancelled (TovWebBrowserQuestions.cpp).
  std::function<bool(TovWebBrowser *sender, const QPoint &pos)> OnShowContextMenu;
  std::function<bool(TovWebBrowser *sender, TPageMessage &message)> OnShowMessage;
  std::function<bool(TovWebBrowser *sender, const QString &url)> OnBeforeNavigate; // true cancels
  std::function<bool(TovWebBrowser *sender, TSignInRequest &request)> OnSignIn;
  static constexpr int MaxSignInAttempts = 3;              // per site and realm in one load
  static void AllowCertificateErrors(const QString &host); // for this run
  static bool CertificateErrorsAllowed(const QString &host);
  void AnswerPermission(const QString &origin, TPermission permission, bool granted);
  bool PageFullScreen() const { return m_fullScreen != nullptr; }
  void ExitPageFullScreen();
  void ShowNotice(QWidget *notice); // a strip above the page, gone with the view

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
  void closeApproved(); // RequestClose's answer when the page may go
  void closeQueried();  // someone asked the view itself to close
  // userInitiated: a click or key of the user led to it.
  void newWindowRequested(const QString &url, bool userInitiated);
  void navigateError(const QString &url, int errorCode);
  void renderProcessGone();
  void secureLockIconChanged(int state);
  void certificateRefused(const TCertificateProblem &problem); // the page failed on it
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
  // The router records the user's input here and marks the page as touched.
  friend class InputRouter;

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
  void onWindowCloseRequested();
  void onUnloadAnswered(bool leave);

  // A page that neither answers RequestClose nor asks within this is approved.
  static constexpr int CloseAnswerMs = 2000;

  WebView *m_view = nullptr;
  WebPage *m_page = nullptr;
  QString m_title;
  int m_progress = 0;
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
  QWidget *m_tabSheet = nullptr;
  bool m_addressTyped = false;
  bool m_navigationFailed = false;
  QString m_lastTranslatedUrl;
  RecordedInput m_input;
  RequestPolicy *m_requestPolicy = nullptr;
  TDownloadControlOptions m_downloadOptions = DefaultDownloadOptions();
  quint32 m_downloadControlFlags = DownloadControlFlagsOf(DefaultDownloadOptions());
  TUserInterfaceOptions m_userInterfaceOptions;
  quint32 m_hostInfoFlags = 0;
  QString m_hoveredLink;
  bool m_closing = false;
  bool m_refuseNavigation = false; // set by LeadAwayForClose
  bool m_userActivated = false;    // a button or key in this document
  bool m_closeRequested = false;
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
