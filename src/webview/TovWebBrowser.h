#pragma once

#include <QString>
#include <QWidget>

class QWidget;
class WebPage;
class WebView;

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

private:
  void onLoadStarted();
  void onLoadProgress(int percent);
  void onLoadFinished(bool ok);
  void onUrlChanged();
  void updateCommandStates();
  void countFrames();

  WebView *m_view = nullptr;
  WebPage *m_page = nullptr;
  bool m_busy = false;
  bool m_complete = false;
  int m_frameCount = 0;
  bool m_canBack = false;
  bool m_canForward = false;
};
