#include "app/OfflineSwitch.h"

#include "chrome/NoticeArea.h"
#include "chrome/NoticeBar.h"
#include "i18n/Messages.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"
#include "webview/InternalPages.h"
#include "webview/OfflineMode.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QPushButton>
#include <QWidget>

OfflineSwitch::OfflineSwitch(TabManager &tabs, const TovOptions &options, QWidget *window)
    : QObject(window), m_tabs(tabs), m_options(options) {
  InternalPages::setOfflineTexts(Messages::text("COV_OfflinePageTitle"),
                                 Messages::text("COV_OfflinePageText"),
                                 Messages::text("COV_BtnWorkOnline"));
  actFile_Offline = new QAction(QStringLiteral("&Work Offline"), window);
  actFile_Offline->setObjectName(QStringLiteral("actFile_Offline"));
  actFile_Offline->setCheckable(true);
  actFile_Offline->setChecked(OfflineMode::isOffline());
  connect(actFile_Offline, &QAction::triggered, this,
          [](bool checked) { OfflineMode::setOffline(checked); });
  // Whoever switches (the status bar, auto offline, our offline page), the
  // menu shows the state.
  connect(OfflineMode::instance(), &OfflineMode::offlineChanged, this, [this](bool offline) {
    actFile_Offline->setChecked(offline);
    // The pages refused meanwhile open again by themselves.
    if (!offline && m_notice)
      m_notice->finish();
  });
}

NoticeBar *OfflineSwitch::NoticeIfStartedOffline(NoticeArea &area) {
  // It concerns the whole browser, so it sits above the pages, not in one tab.
  if (!OfflineMode::isOffline() || !m_options.AutoOffline_Enable ||
      m_options.AutoOffline_Mode != 2)
    return nullptr;
  auto *bar = new NoticeBar(Messages::text("COV_OfflineAtStart"));
  bar->setObjectName(QStringLiteral("OfflineNotice"));
  QPushButton *online =
      bar->addButton(Messages::text("COV_BtnWorkOnline"), QStringLiteral("btnWorkOnline"));
  connect(online, &QPushButton::clicked, bar, [] { OfflineMode::setOffline(false); });
  connect(bar, &NoticeBar::dismissed, bar, &NoticeBar::finish);
  area.addNotice(bar);
  m_notice = bar;
  return bar;
}
