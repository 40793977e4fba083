/*
 * Applies the tab-set rules through a TabHost, the only thing these methods touch. NewPage appends
 * a tab and moves it to where TabRules::NewPageIndex says. NavigatePage sends loads away from
 * locked tabs. OpenUrl reuses a blank active tab or opens a new one. OpenUrlList walks an address
 * list and handles pending events between tabs, so that setting StopOpening can end it early. The
 * same calls therefore work against the real strip and against test records.
 */
#include "tabs/TabSet.h"

#include "i18n/Messages.h"
#include "settings/TovOptions.h"
#include "tabs/TabHost.h"
#include "tabs/TabRules.h"

int TabSet::NewPage(int position) {
  const int added = m_host.appendTab();
  int index = added;
  // The count already includes the appended tab. For example, with 3 tabs after appending, active
  // 0, position 0 and CreateBeside set, the target is 1.
  const int target = TabRules::NewPageIndex(m_host.tabCount(), m_host.activeIndex(), position,
                                            m_options.CreateBeside);
  if (target != added) {
    m_host.moveTab(added, target);
    index = target;
  }
  if (m_options.AlwaysActiveNewPage)
    m_host.setActiveIndex(index);
  m_host.setTabIcon(index, TabRules::IconIdle);
  m_host.tabCountChanged();
  return index;
}

void TabSet::loadInto(int index, const QString &url, bool lazy) {
  if (lazy) {
    m_host.loadUrlLater(index, url);
    m_host.setTabCaption(index, url);
    return;
  }
  m_host.loadUrl(index, url);
  // about:blank keeps its own address as caption; any other address shows the loading message
  // instead.
  m_host.setTabCaption(
      index, url == QLatin1String("about:blank") ? url : Messages::text("COV_LoadingDoc"));
}

int TabSet::NavigatePage(int index, const QString &url) {
  if (url.isEmpty() || index < 0 || index >= m_host.tabCount())
    return -1;
  // A tab counts as locked by its icon. Its address goes to a new tab at the automatic position,
  // and that new index is the one returned.
  if (m_host.tabIcon(index) == TabRules::IconLocked)
    index = NewPage(0);
  loadInto(index, url);
  return index;
}

int TabSet::OpenUrl(const QString &url, bool activate, bool reuseBlank) {
  const int current = m_host.activeIndex();
  int used;
  if (reuseBlank && current >= 0 && m_host.isBlank(current)) {
    used = NavigatePage(current, url);
    // When nothing was loaded, for example for an empty address, the blank current tab is still
    // reported as the one used.
    if (used < 0)
      used = current;
  } else {
    used = NewPage(0);
    if (activate)
      m_host.setActiveIndex(used);
    const int navigated = NavigatePage(used, url);
    if (navigated >= 0)
      used = navigated;
  }
  m_host.postPageChanged();
  return used;
}

void TabSet::OpenUrlList(const QStringList &urls, bool lazy) {
  if (urls.isEmpty())
    return;
  m_openingList = true;
  const int current = m_host.activeIndex();
  int insertAt = current;

  auto openInNewTab = [&](QString url, bool isFirst) {
    int index;
    // insertAt is pre-incremented so each entry lands just after the previous one; with the active
    // tab at 2, the entries get positions 3, 4, 5 and so on.
    if (m_options.CreateBeside)
      index = NewPage(++insertAt);
    else
      index = NewPage(0);
    if (TabRules::TakeLockMarker(url))
      m_host.setTabIcon(index, TabRules::IconLocked);
    if (url.isEmpty())
      return;
    // A lazy list's first tab that became the active one and stays so (no
    // later tab takes its place) would be woken as soon as the list is
    // open: it loads now, while the rest of the list is made. It keeps the
    // address as caption, as if woken.
    if (lazy && isFirst && m_host.activeIndex() == index && !m_options.AlwaysActiveNewPage) {
      m_host.loadUrl(index, url);
      m_host.setTabCaption(index, url);
      return;
    }
    loadInto(index, url, lazy);
  };

  QString first = urls.first();
  if (current >= 0 && m_host.isBlank(current)) {
    if (TabRules::TakeLockMarker(first))
      m_host.setTabIcon(current, TabRules::IconLocked);
    if (!first.isEmpty())
      loadInto(current, first); // the active tab: at once
  } else {
    openInNewTab(first, true);
  }

  for (int i = 1; i < urls.size(); ++i) {
    // Pending events are handled between tabs so a handler can set StopOpening; the flag is
    // cleared as soon as it is honoured.
    m_host.processPendingEvents();
    if (StopOpening) {
      StopOpening = false;
      break;
    }
    if (urls.at(i).isEmpty())
      continue;
    openInNewTab(urls.at(i), false);
  }
  m_openingList = false;
  m_host.raiseChange();
}
