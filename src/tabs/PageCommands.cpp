#include "tabs/PageCommands.h"

#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QUrl>

PageCommands::PageCommands(TabManager &tabs, QWidget *window) : QObject(window), m_tabs(tabs) {
  actView_ViewSource =
      new QAction(QStringLiteral("View Sour&ce"), window ? static_cast<QObject *>(window) : this);
  actView_ViewSource->setObjectName(QStringLiteral("actView_ViewSource"));
  connect(actView_ViewSource, &QAction::triggered, this, &PageCommands::ViewSource);
}

void PageCommands::ViewSource() {
  const TovWebBrowser *view = m_tabs.CurrentView();
  if (!view)
    return;
  const QString location = view->LocationURL();
  // A blank tab, or one that is itself a source view, has no source to show.
  if (location.isEmpty() || location.startsWith(QLatin1String("view-source:"), Qt::CaseInsensitive))
    return;
  m_tabs.OpenUrl(QStringLiteral("view-source:") + location, true, false);
}
