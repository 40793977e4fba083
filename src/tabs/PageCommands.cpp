/*
 * Creates the View Source action. When it is triggered, the current page's address is opened with
 * a view-source: prefix in a new tab, which is then moved to sit just right of the page. Views
 * without a document, and pages that already show source, are skipped.
 */
#include "tabs/PageCommands.h"

#include "tabs/TabManager.h"
#include "webview/PageEditing.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>

PageCommands::PageCommands(TabManager &tabs, QWidget *window) : QObject(window), m_tabs(tabs) {
  actView_ViewSource =
      new QAction(QStringLiteral("View Sour&ce"), window ? static_cast<QObject *>(window) : this);
  actView_ViewSource->setObjectName(QStringLiteral("actView_ViewSource"));
  connect(actView_ViewSource, &QAction::triggered, this, &PageCommands::ViewSource);
}

void PageCommands::ViewSource() {
  const TovWebBrowser *view = m_tabs.CurrentView();
  if (!PageEditing::HasDocument(view))
    return;
  const QString location = view->LocationURL();
  // A source view has no source of its own to show.
  if (location.startsWith(QLatin1String("view-source:"), Qt::CaseInsensitive))
    return;
  // The source sits beside its page, wherever new tabs go otherwise.
  const int beside = m_tabs.indexOf(view) + 1;
  TovWebBrowser *source = m_tabs.OpenUrl(QStringLiteral("view-source:") + location, true, false);
  const int at = m_tabs.indexOf(source);
  // A negative index means the new view is not among the tabs. For example, a page at index 2
  // gives a beside value of 3, so a source tab opened at 6 is moved to 3.
  if (at >= 0 && at != beside)
    m_tabs.pageControl()->tabBar()->moveTab(at, beside);
}
