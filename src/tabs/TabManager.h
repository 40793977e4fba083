#pragma once

#include "tabs/TWBList.h"
#include "tabs/TabHost.h"
#include "tabs/TabSet.h"

#include <QList>
#include <QObject>
#include <QStringList>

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
  TabManager(QTabWidget *pageControl, const TovOptions &options, QObject *parent = nullptr);
  ~TabManager() override;

  const QList<TWBList *> &PageList() const { return m_pages; }
  QTabWidget *pageControl() const { return m_pgc; }

  int NewPage(int position);
  void NavigatePage(TovWebBrowser *view, const QString &url);
  TovWebBrowser *OpenUrl(const QString &url, bool activate, bool reuseBlank);
  // A new tab right after the opener's (where CreateBeside allows) with url.
  TovWebBrowser *OpenBeside(TovWebBrowser *opener, const QString &url);
  void OpenUrlList(const QStringList &urls);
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

  // Takes a tab down: its page is led away first so unload handlers run, the
  // record and sheet go after the current event. The last tab is replaced by
  // a blank one.
  void ClosePage(int index);
  // At shutdown: every page taken down, no replacement tab.
  void CloseAllQuietly();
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
  void tabCountChanged() override { UpdateTabCount(); }
  void postPageChanged() override;
  void raiseChange() override;
  void processPendingEvents() override;

  void wire(TWBList *page);
  void onTitle(TovWebBrowser *view, const QString &title);
  void onProgress(TovWebBrowser *view, int percent);
  void onCommandState(TovWebBrowser *view, int command, bool enabled);

  QTabWidget *m_pgc;
  const TovOptions &m_options;
  TabSet m_set;
  QList<TWBList *> m_pages;
  bool m_pageChangedPosted = false;
};
