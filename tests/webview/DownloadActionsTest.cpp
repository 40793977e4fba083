// Options > Current Page Download on a real page from 127.0.0.1.
#include "webview/DownloadActions.h"
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "ViewInput.h"
#include "settings/AppPaths.h"
#include "webview/PageHostOptions.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace {
// Each test builds its own environment, server and shown view. Members are constructed before the
// body runs, so InitAppPaths runs after env and server exist, and the page is registered before
// any load.
struct Fixture {
  TestEnv env;
  TestHttpServer server;
  TovWebBrowser view;
  Fixture() {
    InitAppPaths(QString());
    server.start();
    server.setPage("/count", "<html><body>counted</body></html>");
    view.resize(640, 480);
    view.show();
  }
  QString url() const { return server.url("/count").toString(); }
  // Server hits accumulate over the test: the first load makes 1, and each reload raises the
  // expected total by one. The view must also report its document complete, so the next step acts
  // on a finished page.
  bool reloaded(int times) {
    return WaitUntil([&] { return server.hits("/count") == times && view.DocumentComplete(); });
  }
};
} // namespace

// The view provider returns nullptr, so only the menu's structure is checked.
TEST(DownloadActions, MenuHasTheDescribedActionsInOrder) {
  TestEnv env;
  InitAppPaths(QString());
  DownloadActions actions([] { return nullptr; });
  EXPECT_EQ(actions.actOptions_Down->objectName(), "actOptions_Down");
  EXPECT_EQ(actions.actOptions_Down->text(), "&Current Page Download");
  // Separators are skipped, so the list holds only the named actions, in menu order.
  QStringList names;
  for (QAction *a : actions.menu()->actions())
    if (!a->isSeparator())
      names << a->objectName() + "=" + a->text();
  EXPECT_EQ(names, QStringList({"actOptions_Down_DLImg=DownLoad &Images",
                                "actOptions_Down_DLVideo=DownLoad &Videos",
                                "actOptions_Down_DLBGSound=DownLoad &BackGround Sound",
                                "actOptions_Down_NoScripts=Disable &Scripts",
                                "actOptions_Down_NoJava=Disable &Java Applet",
                                "actOptions_Down_NoRunActivex=Disable &Activex",
                                "actOptions_Down_NoDLActivex=No DownLoad A&ctivex",
                                "actOptions_Down_SetToDefault=Reset To &Default Settings",
                                "actOptions_Down_UseCurDLOption=I&nherit These Settings"}));
}

TEST(DownloadActions, DisableScriptsTogglesTheElementAndReloads) {
  Fixture f;
  DownloadActions actions([&] { return &f.view; });
  // The options are set before the first load, so that load already uses them.
  f.view.hostOptions().setDownloadOptions({DLCTL_DLIMAGES, DLCTL_VIDEOS});
  ASSERT_TRUE(LoadAndWait(f.view, f.url()));

  // updateChecks copies the view's options into the check marks: images are on, while background
  // sound and no-scripts are off.
  actions.updateChecks(&f.view);
  EXPECT_TRUE(actions.actOptions_Down_DLImg->isChecked());
  EXPECT_FALSE(actions.actOptions_Down_DLBGSound->isChecked());
  EXPECT_FALSE(actions.actOptions_Down_NoScripts->isChecked());

  // Each trigger toggles DLCTL_NO_SCRIPTS in the view's options and reloads the page. This one
  // adds it, giving the second request; the next one removes it, giving the third.
  actions.actOptions_Down_NoScripts->trigger();
  EXPECT_EQ(f.view.hostOptions().DownloadOptions(),
            TDownloadControlOptions({DLCTL_DLIMAGES, DLCTL_VIDEOS, DLCTL_NO_SCRIPTS}));
  EXPECT_EQ(f.view.hostOptions().DownloadControlFlags(), 0xB0u);
  EXPECT_TRUE(f.reloaded(2));

  actions.actOptions_Down_NoScripts->trigger();
  EXPECT_EQ(f.view.hostOptions().DownloadOptions(),
            TDownloadControlOptions({DLCTL_DLIMAGES, DLCTL_VIDEOS}));
  EXPECT_EQ(f.view.hostOptions().DownloadControlFlags(), 0x30u);
  EXPECT_TRUE(f.reloaded(3));

  // Back to the fixed defaults, whatever the system says.
  TestEnv::writeFile(SystemIniPath(), "[Main]\nDisplay Inline Images=no\n");
  // Reset sets a fixed flag value that ignores the system file just written, and it reloads the
  // page a fourth time.
  actions.actOptions_Down_SetToDefault->trigger();
  EXPECT_EQ(f.view.hostOptions().DownloadControlFlags(), 0x70u);
  EXPECT_TRUE(f.reloaded(4));
}

// The provider returns no view, so each action must return without changing anything.
TEST(DownloadActions, WithoutAnActiveViewNothingChanges) {
  TestEnv env;
  InitAppPaths(QString());
  DownloadActions actions([] { return nullptr; });
  actions.actOptions_Down_DLVideo->trigger();
  // The toggle keeps no check mark when there is no view to apply it to.
  EXPECT_FALSE(actions.actOptions_Down_DLVideo->isChecked());
  actions.actOptions_Down_SetToDefault->trigger(); // nothing to reset, nothing breaks
  actions.updateChecks(nullptr);
  EXPECT_FALSE(actions.actOptions_Down_DLImg->isChecked());
}
