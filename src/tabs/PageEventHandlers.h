#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;
class TabManager;
class TovSecurity;
class TovStatusBar;
class TovWebBrowser;
struct TWBList;
struct TovOptions;

// A script error as the page reported it.
struct ScriptErrorInfo {
  QString page; // the page's address
  QString source;
  int line = 0;
  QString message;
};

// The handlers every tab's web view gets beyond what the tab manager does
// itself: navigation start and failure, document completion, security and
// privacy state, script messages, the page's external object, closing
// requests, and the status bar that shows the active page. Knows the tab
// manager, the status bar and the zone rules, never the main window: what it
// needs of the window comes through the hooks and signals below.
class PageEventHandlers : public QObject {
  Q_OBJECT
public:
  struct Hooks {
    // The window's state.
    std::function<bool()> addressBoxFocused;
    std::function<bool()> noScriptMsg;                // actOptions_NoScriptMsg is checked
    std::function<bool()> disableStatusBarTextEffect; // actOptions_DisableStatusBarTextEffect
    // The popup filter's list test, asked before a page's request leaves:
    // true cancels the navigation (the tab may close as well).
    std::function<bool(TovWebBrowser *view, const QString &url)> popupListTest;
    // What the page's external object calls besides AddFavorite; Organize
    // does nothing until set.
    std::function<void(QWidget *owner)> organizeFavorites;
    // "LanguageDialog": the dialog that picks the program's language.
    std::function<void(QWidget *owner)> languageDialog;
    // ImportExportFavorites(import, path): the page's path is only a
    // suggestion; the user picks the file.
    std::function<void(QWidget *owner, bool import, const QString &path)> importExportFavorites;
    // Shows a script error and returns the window showing it, which is kept
    // until it goes away: no second one opens meanwhile. Defaults to a
    // message box.
    std::function<QWidget *(QWidget *owner, const ScriptErrorInfo &error)> showScriptError;
  };

  // The page's external AddFavorite: the window's add-to-favorites dialog.
  using AddFavorite = std::function<void(QWidget *owner, const QString &url, const QString &title)>;

  PageEventHandlers(TabManager &tabs, TovStatusBar *statusBar, TovSecurity &security,
                    const TovOptions &options, AddFavorite addFavorite, Hooks hooks = {},
                    QObject *parent = nullptr);
  ~PageEventHandlers() override;

  Hooks &hooks() { return m_hooks; }

  // True when the page shows an engine error page or its process is gone.
  static bool IsPageUnavailable(const TWBList *page);
  static QString DisplayAddress(const TovWebBrowser *view);
  static void FocusView(TovWebBrowser *view);
  // Only for the active view: the zone of `url` (or of its location when
  // empty) into the zone panel.
  void UpdateSecurityZone(TovWebBrowser *view, const QString &url = QString());
  // Every panel from the active page's record.
  void RefreshStatusBar();

signals:
  void addressShown(const QString &text); // the address box shows this text
  void addressBoxFocusRequested();        // actOther_SetFocusToUrlBox
  void pageCrashed(TovWebBrowser *view);  // its process is gone; a refresh loads it again

private:
  void wire(TovWebBrowser *view);
  bool isVisible(const TovWebBrowser *view) const;
  TWBList *pageOf(const TovWebBrowser *view) const;
  void activate(TovWebBrowser *view);

  void onTitle(TovWebBrowser *view);
  void onStatusText(const QString &text);
  // Before the request leaves: auto offline and the popup list; true
  // cancels it.
  bool BeforeRequest(TovWebBrowser *view, const QString &url);
  void BeforeNavigate2(TovWebBrowser *view, const QString &url);
  void DocumentComplete(TovWebBrowser *view);
  void onRenderProcessGone(TovWebBrowser *view);
  void onScriptError(TovWebBrowser *view, const QString &source, int line, const QString &message);
  void onShowBrowserUI(TovWebBrowser *view, const QString &name);
  void wireStatusBar();

  TabManager &m_tabs;
  TovStatusBar *m_bar;
  TovSecurity &m_security;
  const TovOptions &m_options;
  AddFavorite m_addFavorite;
  Hooks m_hooks;
  QPointer<QWidget> m_errorWindow;
  bool m_inExternalCall = false;
};
