#pragma once

#include <QWidget>

#include <functional>

class QAction;
class QMenu;
class QToolButton;
class TabManager;
class TovWebBrowser;
struct TovOptions;

// The search page of the navigation bar: a web view showing a page of search
// engines from the languages folder, the drop-down of the pages to choose
// from, and a close button. What the page opens goes to the tabs.
class SearchWebPage : public QWidget {
  Q_OBJECT
public:
  struct Hooks {
    std::function<void(QMenu *menu, int height)> setMenuMaxHeight;
    std::function<void(const QString &folder)> openFolder; // the file manager
  };

  SearchWebPage(TabManager &tabs, TovOptions &options, Hooks hooks, QWidget *parent = nullptr);

  TovWebBrowser *wbSearch() const { return m_view; }
  QToolButton *closeButton() const { return m_close; }
  QMenu *pmHtmlSearch() const { return m_menu; }
  QAction *actBar_Search_Refresh = nullptr;
  QAction *actBar_Search_Customize = nullptr;

  // 1000 once the search page has been loaded this run.
  int Tag = 0;

  // Showing the page: the first time, the view starts on a blank page and
  // the search page follows once that has loaded.
  void Shown();
  // Chooses the search page file (writing the built-in one where it is
  // missing), remembers it and loads it.
  void LoadSearchPage();
  // Rebuilds pmHtmlSearch from the languages folder.
  void BuildHtmlMenu();

private:
  void onDocumentCompleted(const QString &url);
  void onNewWindow();

  TabManager &m_tabs;
  TovOptions &m_options;
  Hooks m_hooks;
  TovWebBrowser *m_view = nullptr;
  QToolButton *m_close = nullptr;
  QMenu *m_menu = nullptr;
};
