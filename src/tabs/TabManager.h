#pragma once

#include "tabs/TWBList.h"
#include "tabs/TabHost.h"
#include "tabs/TabSet.h"
#include "tabs/UndoList.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>

class PageTakedown;
class QTabWidget;
class TovWebBrowser;
struct TovOptions;

// The tab manager: the page list kept parallel to the tabs of pgcWebBrowser,
// and the operations that create tabs and open addresses in them. Knows
// nothing of the main window; the window follows the active page through the
// signals below.
class TabManager : public QObject, private TabHost {
  Q_OBJECT
public:
  // Asks before a locked tab closes or before a close-all: true for Yes;
  // `dontAsk` receives the state of the "Don't ask me again" box.
  using CloseQuestion = std::function<bool(const QString &message, bool &dontAsk)>;

  // Closing writes to `options`: a "Don't ask me again" answer and the
  // count of refused popups. Without `ask` a plain message box asks.
  TabManager(QTabWidget *pageControl, TovOptions &options, QObject *parent = nullptr,
             CloseQuestion ask = {});
  ~TabManager() override;

  const QList<TWBList *> &PageList() const { return m_pages; }
  QTabWidget *pageControl() const { return m_pgc; }

  int NewPage(int position);
  void NavigatePage(TovWebBrowser *view, const QString &url);
  // As NavigatePage for a new tab, but a tab in the background loads only
  // when first shown.
  void NavigatePageLater(TovWebBrowser *view, const QString &url);
  TovWebBrowser *OpenUrl(const QString &url, bool activate, bool reuseBlank);
  // Where a list of addresses comes from decides whether its background tabs
  // wait to be shown: pages that come back by themselves (the last visited
  // pages, a recovery) with LazyRestore, groups and URL lists the user opens
  // with LazyOpenGroups; addresses given now always load.
  enum class ListOrigin { Given, Group, Restored };
  bool opensLazily(ListOrigin origin) const;
  void OpenUrlList(const QStringList &urls, ListOrigin origin = ListOrigin::Given);
  void StopOpeningList() { m_set.StopOpening = true; }
  bool isOpeningList() const { return m_set.isOpeningList(); }

  TovWebBrowser *CurrentView() const;
  TWBList *CurrentPage() const;
  int indexOf(const TovWebBrowser *view) const;
  TovWebBrowser *viewAt(int index) const;

  static bool IsPageComplete(const TovWebBrowser *view);
  static bool IsBlankPage(const TovWebBrowser *view);
  void UpdatePageIcon(TovWebBrowser *view);
  void UpdateTabCount();
  void RefreshActivePage();

  bool isLocked(int index) const;
  void setLocked(int index, bool locked);

  // --- closing (TabManagerClose.cpp) ---
  // Closes the tab at `index`; with askIfLocked a locked tab asks first
  // (askClose). The page goes to the undo list, its tab leaves the strip at
  // once and the page itself is taken down after its unload handlers have
  // run. The next active tab follows CloseRules; the last tab is replaced by
  // a blank one.
  void ClosePage(int index, bool askIfLocked = false);
  // The user closes a tab: as ClosePage, but a page the user has worked in
  // may first ask "leave this page?". The tab stays shown while it asks and
  // closes only on "leave"; "stay" keeps the tab and its page.
  void RequestClosePage(int index, bool askIfLocked);
  // Closes every tab, or every unlocked one, from the last to the first;
  // with `ask` (and ConfirmCloseAll on) only after `question` is answered Yes.
  void CloseAllPages(bool includeLocked, bool ask, const QString &question);
  // Closes every tab but the active one, locked tabs too. Asks nothing.
  void CloseAllButActive();
  // The close message: after the current event, closes the tab that holds
  // `sheet`, if it still exists. A tab closed by the popup filter counts as a
  // blocked popup; a page that closed itself does not.
  enum CloseReason { ClosedByFilter = 0, ClosedByPage = 100 };
  void PostClosePage(QWidget *sheet, CloseReason reason);
  void AddToUndoList(const TovWebBrowser *view);
  UndoList &undoList() { return m_undo; }
  // The checked state of actOptions_ActivatePreviousTab: when the active tab
  // closes, its left neighbour becomes active.
  bool ActivatePreviousTab = true;
  // The question before a locked tab closes or before a close-all.
  CloseQuestion askClose;
  // At shutdown: every page taken down, no replacement tab, nothing to undo.
  void CloseAllQuietly();
  int pagesBeingTakenDown() const;
  QStringList urls() const; // every tab's address, in tab order

signals:
  void captionChanged(const QString &caption);   // "Kovra Browser - [title]"
  void tabCountTextChanged(const QString &text); // "Tab Counts:3"
  void progressTextChanged(const QString &text); // "100%"
  void backForwardChanged(bool canBack, bool canForward);
  void throbberChanged(bool running);
  void currentLocationChanged(const QString &url);
  void statusTextChanged(const QString &text);
  void pageCreated(TovWebBrowser *view);
  // RefreshActivePage has run for the active view: what follows the active
  // page (status bar panels, security zone) catches up.
  void activePageRefreshed(TovWebBrowser *view);
  // A closed page has entered the undo list.
  void undoListChanged();

private:
  // TabHost
  int tabCount() const override;
  int activeIndex() const override;
  void setActiveIndex(int index) override;
  int appendTab() override;
  void moveTab(int from, int to) override;
  bool isBlank(int index) const override;
  int tabIcon(int index) const override;
  void setTabIcon(int index, int icon) override;
  void setTabCaption(int index, const QString &caption) override;
  void loadUrl(int index, const QString &url) override;
  void loadUrlLater(int index, const QString &url) override;
  void wakeCurrent(); // the active tab loads the page it waits with
  void tabCountChanged() override { UpdateTabCount(); }
  void postPageChanged() override;
  void raiseChange() override;
  void processPendingEvents() override;

  void wire(TWBList *page);
  void onTitle(TovWebBrowser *view, const QString &title);
  void onProgress(TovWebBrowser *view);
  void onCommandState(TovWebBrowser *view, int command, bool enabled);

  // TabManagerClose.cpp
  bool ask(const QString &message, bool &confirmSetting);
  // The locked-tab question of a user's close; false when the tab stays.
  // `index` follows the tab asked about, as others may close meanwhile.
  bool confirmLockedClose(int &index, bool askIfLocked);
  int indexOfSheet(const QWidget *sheet) const;
  void takeDown(int index, bool toUndoList);
  void closeMarked(const QList<bool> &closed);

  QTabWidget *m_pgc;
  TovOptions &m_options;
  TabSet m_set;
  QList<TWBList *> m_pages;
  bool m_pageChangedPosted = false;
  UndoList m_undo;
  PageTakedown *m_takedown = nullptr;
  bool m_shutDown = false; // CloseAllQuietly has run: no more replacement tabs
};
