#pragma once

#include "webview/PageDialogGate.h"

#include <QElapsedTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>

// The engine page of one tab, in the shared persistent profile.
class WebPage : public QWebEnginePage {
  Q_OBJECT
public:
  explicit WebPage(QObject *parent);

  // Which addresses load in the restricted zone (no scripts, no plugins).
  // Asked for every top-level navigation of every page; unset means none.
  static void setRestrictedZoneTest(std::function<bool(const QUrl &)> test);
  bool zoneRestricted() const { return m_zoneRestricted; }

  // The page's own script switch (the download options). While the zone
  // holds scripts off it is remembered and takes effect when the page leaves
  // the zone.
  void setOwnScriptsEnabled(bool enabled);
  // The user chose to save a link, image or media of this page where they
  // say: true once for the download that follows, then false again.
  bool takeSaveAsChoice();
  // Asked for every top-level navigation before its request leaves (also
  // for redirects and reloads): true cancels it, and nothing is requested.
  std::function<bool(const QUrl &url)> beforeNavigate;
  void triggerAction(WebAction action, bool checked = false) override;
  // The page's tab is closing: every dialog open now is closed, none opens
  // any more, and the "leave this page?" question is answered "leave".
  void setClosing();
  // A dialog of this page is open (its answer is on the stack).
  bool dialogOpen() const { return m_gate.open(); }

signals:
  // An alert, confirm or prompt is about to be shown for this page.
  void scriptDialogOpening();
  // The page asked whether to leave it, and the answer was given (or given
  // for the user, when the page may ask no more).
  void unloadAnswered(bool leave);
  void consoleMessage(int level, const QString &message, int line, const QString &source);

protected:
  bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
  void javaScriptAlert(const QUrl &origin, const QString &msg) override;
  bool javaScriptConfirm(const QUrl &origin, const QString &msg) override;
  bool javaScriptPrompt(const QUrl &origin, const QString &msg, const QString &defaultValue,
                        QString *result) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                int line, const QString &source) override;

private:
  class DialogScope;
  void applyZone(const QUrl &url);
  void goOnline(const QUrl &link, NavigationType type);
  bool askLeave(const QString &text);
  QWidget *host() const;

  bool m_zoneRestricted = false;
  bool m_saveAsChosen = false;
  bool m_savedScripts = true; // the page's own settings while restricted
  bool m_savedPlugins = true;
  PageDialogGate m_gate;
  QElapsedTimer m_clock;
};

// The engine view of one tab. Kept separate from TovWebBrowser so the engine
// stays an implementation detail of this folder.
class WebView : public QWebEngineView {
  Q_OBJECT
public:
  explicit WebView(QWidget *parent) : QWebEngineView(parent) {}
};
