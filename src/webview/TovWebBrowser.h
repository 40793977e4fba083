#pragma once

#include "webview/HostRequests.h"

#include <QWidget>

#include <functional>
#include <memory>

class PageHostOptions;
class WebPage;
class WebView;

// One tab's web view: the only door to the page engine. Everything outside
// this folder asks it for what the engine knows and listens to its events, so
// no other code needs an engine header.
class TovWebBrowser : public QWidget {
  Q_OBJECT
public:
  enum Command { CSC_NAVIGATEFORWARD = 1, CSC_NAVIGATEBACK = 2 }; // of commandStateChanged

  explicit TovWebBrowser(QWidget *parent = nullptr);
  ~TovWebBrowser() override;

  void Navigate(const QString &url);
  // A tab that waits to be shown: until Wake() it loads nothing, answers
  // LocationURL with `url` as given and counts as complete.
  void NavigateLater(const QString &url);
  // Asleep: waiting to load, frozen (no timers, no scripts) or discarded (no
  // page process; reloads on waking). Address and title stay as they were.
  // TovWebBrowserSleep.cpp.
  bool Asleep() const;
  void Wake();
  // What the engine allows for this page now: never while it is shown or
  // plays sound; never discarded while a field holds what the user typed.
  // Freezing and discarding ask the page about its fields first, so they
  // take effect a moment later.
  bool MayFreeze() const;
  bool MayDiscard() const;
  void Freeze();
  void Discard();
  bool Frozen() const;
  bool Discarded() const;
  void GoBack();
  void GoForward();
  void GoToFirstHistoryEntry(); // Tab Home
  void Refresh(bool bypassCache = false);
  void Stop();

  // What the engine knows. LocationURL is "" before the first navigation;
  // LoadFailed and ProcessGone clear when the next load starts.
  QString LocationURL() const;
  QString Title() const;
  int progress() const; // of the current load, 0..100
  bool Busy() const;
  bool DocumentComplete() const; // readyState is "complete"
  int FrameCount() const;        // as counted at completion
  bool CanGoBack() const;
  bool CanGoForward() const;
  bool LoadFailed() const;
  bool ProcessGone() const;
  qint64 RenderProcessPid() const;
  QString HoveredLink() const; // "" when none
  // The address of the latest top-level navigation or new-window request.
  QString LastTranslatedUrl() const;
  int SecureLockState() const; // 0 not secure, 2 "Unknown" (an error let through), 6 valid
  bool PrivacyImpacted() const;
  bool ZoneRestricted() const; // scripts and plugins are off for this page
  static void setRestrictedZoneTest(std::function<bool(const QString &url)> test);

  // What the tab keeps about its page.
  QWidget *TabSheet() const;
  void setTabSheet(QWidget *sheet);
  bool AddressTyped() const; // the load came from the address box
  void setAddressTyped(bool typed);
  bool NavigationFailed() const;
  void setNavigationFailed(bool failed);

  void FocusView();
  void SetBodyHtml(const QString &html);  // the blank-page panel
  void ExecScript(const QString &script); // in the page's own world, as a bookmarklet
  PageHostOptions &hostOptions() const;   // what the page may download and run
  // For the page's own parts in this folder (saving, printing, finding, ...);
  // outside it the engine's types are incomplete and of no use. A tab that
  // waits to be shown has no engine page yet: asking for it makes one.
  WebPage *enginePage() const;
  WebView *engineView() const;
  bool HasEngine() const { return m_page != nullptr; }

  // While newWindowRequested is handled only: the page's new window goes into
  // `target`'s page, so its POST data and window.opener survive.
  bool OpenNewWindowIn(TovWebBrowser *target);

  // Closing (TovWebBrowserClose.cpp). LeadAwayForClose marks the view Closing
  // and loads "about:blank" so the unload handlers run. Only a page the user
  // has touched may ask "leave this page?", so only its tab waits for
  // closeApproved after RequestClose.
  bool Closing() const;
  void LeadAwayForClose(bool refuseNavigation);
  bool MayAskBeforeClose() const;
  void RequestClose();
  bool InPageDialog() const; // the page must not be deleted under its dialog

  // Questions for the host (TovWebBrowserQuestions.cpp). Unset, navigation
  // goes ahead and every sign-in is cancelled.
  std::function<bool(TovWebBrowser *sender, const QString &url)> OnBeforeNavigate; // true cancels
  std::function<bool(TovWebBrowser *sender, TSignInRequest &request)> OnSignIn;
  void AnswerPermission(const QString &origin, TPermission permission, bool granted);
  bool PageFullScreen() const;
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
  void sleepChanged();  // Asleep() may answer otherwise now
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
  void showEvent(QShowEvent *event) override;

private:
  friend class InputRouter; // records the user's input and marks the page touched
  struct State;             // TovWebBrowserState.h

  // The engine view and page are made when first needed: loading, showing,
  // or a part of this folder asking for them. Until then the tab costs a
  // widget and its State.
  void createEngine();
  void watchWhatKeepsAwake(); // TovWebBrowserSleep.cpp
  bool keptAwake() const;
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
  void wireHostQuestions(); // TovWebBrowserQuestions.cpp
  void onCertificateError(const class QWebEngineCertificateError &error);
  void setPageFullScreen(bool on);
  void onWindowCloseRequested();
  void onUnloadAnswered(bool leave);

  WebView *m_view = nullptr;
  WebPage *m_page = nullptr;
  std::unique_ptr<State> d;
};
