#pragma once
// The real window over a temporary home: settings read as a fresh install
// reads them, pages served from 127.0.0.1, and a start that waits for what
// the deferred start-up promises.
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "ViewInput.h"
#include "Wait.h"
#include "app/TFrmMain.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "tabs/TWBList.h"
#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <gtest/gtest.h>

#include <memory>

struct WindowHarness {
  TestEnv env;
  TestHttpServer server;
  TovOptions options;
  std::unique_ptr<TFrmMain> window;

  WindowHarness() {
    InitAppPaths(QString());
    EXPECT_TRUE(server.start());
    LoadSettings(options, IniFile(IniPath()));
    options.ConfirmCloseApp = false; // the close question has tests of its own
  }
  ~WindowHarness() {
    if (window)
      window->closeQuietly();
  }

  QString url(const QString &path) const { return server.url(path).toString(); }
  TabManager &tabs() const { return window->tabs(); }

  // Builds and shows the window with `args` as its command line. True once
  // the start-up has run and `pages` tabs (one per argument unless given)
  // hold complete pages.
  bool open(const QStringList &args = {}, int pages = -1) {
    window = std::make_unique<TFrmMain>(options, nullptr, args);
    if (!ShowActive(*window))
      return false;
    const int want = pages < 0 ? int(args.size()) : pages;
    return WaitUntil(
        [&] {
          if (!window->startupDone())
            return false;
          int complete = 0;
          for (TWBList *page : window->tabs().PageList())
            complete += TabManager::IsPageComplete(page->WebView) ? 1 : 0;
          return complete >= want;
        },
        10000);
  }
};

class WindowFixture : public testing::Test, protected WindowHarness {};
