#pragma once
// A window with the real tab manager, status bar and page-event handlers, and
// pages served from 127.0.0.1.
#include "PageScript.h"
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "Wait.h"
#include "chrome/TovStatusBar.h"
#include "settings/AppPaths.h"
#include "settings/TovOptions.h"
#include "system/TovSecurity.h"
#include "tabs/PageEventHandlers.h"
#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QMainWindow>
#include <QTabWidget>
#include <QVariant>
#include <gtest/gtest.h>

#include <memory>

class PageEventsFixture : public ::testing::Test {
protected:
  void SetUp() override {
    InitAppPaths(QString());
    ASSERT_TRUE(server.start());
    options.CreateBeside = true;
    options.TabsMaxWidth = 20;
    pgc = new QTabWidget;
    window.setCentralWidget(pgc);
    bar = new TovStatusBar;
    window.setStatusBar(bar);
    window.resize(1000, 700);
    window.show();
    tabs = std::make_unique<TabManager>(pgc, options);
    security = std::make_unique<TovSecurity>();
    handlers = std::make_unique<PageEventHandlers>(
        *tabs, bar, *security, options,
        [this](QWidget *owner, const QString &url, const QString &title) {
          if (addFavorite)
            addFavorite(owner, url, title);
        });
  }

  QString url(const QString &path) const { return server.url(path).toString(); }

  // Opens a page in a new tab and waits until it is complete.
  TovWebBrowser *open(const QString &address, bool activate = true) {
    TovWebBrowser *v = tabs->OpenUrl(address, activate, false);
    EXPECT_TRUE(WaitUntil([&] { return TabManager::IsPageComplete(v); })) << address.toStdString();
    return v;
  }

  // Runs a script in the page's own world and returns its result as text.
  static QString eval(TovWebBrowser *v, const QString &script) {
    const std::optional<QVariant> result = RunInPage(*v, script);
    EXPECT_TRUE(result) << script.toStdString();
    return result ? result->toString() : QString();
  }

  TWBList *pageOf(TovWebBrowser *v) const { return tabs->PageList().value(tabs->indexOf(v)); }

  TestEnv env;
  TestHttpServer server;
  TovOptions options;
  QMainWindow window;
  QTabWidget *pgc = nullptr;
  TovStatusBar *bar = nullptr;
  std::unique_ptr<TabManager> tabs;
  std::unique_ptr<TovSecurity> security;
  std::unique_ptr<PageEventHandlers> handlers;
  // What the handlers were handed as the add-to-favorites dialog.
  PageEventHandlers::AddFavorite addFavorite;
};
