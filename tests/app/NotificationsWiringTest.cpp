// What a page was allowed to show reaches the user, and the screen-sharing
// question can be asked, in the real window. The test has no desktop
// notification service, so notifications come in our own small window.
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "ViewInput.h"
#include "WindowFixture.h"
#include "app/TFrmMain.h"
#include "chrome/NoticeBar.h"
#include "chrome/NotificationPopup.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"

#include <QApplication>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
class NotificationsWiring : public WindowFixture {
protected:
  void SetUp() override {
    // No session bus: the desktop's service cannot be reached.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kovra-test-bus");
    ASSERT_TRUE(WindowHarness::open());
  }
  // Navigates the current tab rather than opening a new one, then waits for both a finished load
  // and the exact address, so the page shown before it cannot satisfy the wait. The check is an
  // EXPECT, so the view is returned even after a timeout and the caller's own later waits fail
  // instead.
  TovWebBrowser *open(const QString &url) {
    TabManager &tabs = window->tabs();
    TovWebBrowser *v = tabs.CurrentView();
    tabs.NavigatePage(v, url);
    EXPECT_TRUE(
        WaitUntil([&] { return TabManager::IsPageComplete(v) && v->LocationURL() == url; }));
    return v;
  }
  // Looks the strip up by object name among the view's children; it is null until the strip
  // exists, so the call also serves as a wait condition.
  static NoticeBar *notice(TovWebBrowser *v, const char *name) {
    return v->findChild<NoticeBar *>(QString::fromLatin1(name));
  }
  // Scans every top-level widget and keeps only visible popups, so a popup that has closed but is
  // not yet deleted does not count.
  static QList<NotificationPopup *> popups() {
    QList<NotificationPopup *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *p = qobject_cast<NotificationPopup *>(w); p && p->isVisible())
        out << p;
    return out;
  }
};
} // namespace

// The page asks on load and writes the answer into its title, so the title shows whether the
// user's choice reached the script.
TEST_F(NotificationsWiring, AnAllowedNotificationShowsAndItsClickReachesThePage) {
  server.setPage("/notify",
                 "<html><head><title>asking</title></head><body><script>"
                 "Notification.requestPermission().then(p => {"
                 "  document.title = p;"
                 "  if (p !== 'granted') return;"
                 "  const n = new Notification('Hello', {body: 'From the page <b>x</b>'});"
                 "  n.onclick = () => document.title = 'clicked';"
                 "});</script></body></html>");
  TovWebBrowser *v = open(server.url("/notify").toString());
  ASSERT_TRUE(WaitUntil([&] { return notice(v, "PermissionNotice"); }));
  // No popup may appear before the user answers the strip.
  EXPECT_TRUE(popups().isEmpty());
  // Allow resolves the page's promise with 'granted'; only then does the script create the
  // notification, which is why the popup is awaited after this click.
  notice(v, "PermissionNotice")->findChild<QPushButton *>("btnAllow")->click();

  ASSERT_TRUE(WaitUntil([&] { return popups().size() == 1; }));
  NotificationPopup *popup = popups().first();
  EXPECT_EQ(popup->title(), "Hello");
  // The markup in the body must come through as plain characters, not be interpreted.
  EXPECT_EQ(popup->message(), "From the page <b>x</b>"); // shown as written
  EXPECT_EQ(v->Title(), "granted");

  // Clicking the popup runs the page's onclick, which sets the title to 'clicked'; the popup must
  // then close, leaving the list empty again.
  QTest::mouseClick(popup, Qt::LeftButton);
  ASSERT_TRUE(WaitUntil([&] { return v->Title() == "clicked"; }));
  EXPECT_TRUE(WaitUntil([&] { return popups().isEmpty(); }));
}

TEST_F(NotificationsWiring, AskingToShareTheScreenAsksTheUser) {
  server.setPage("/share",
                 "<html><head><title>ready</title></head><body style='margin:0'><div "
                 "style='width:600px;height:400px' "
                 "onclick=\"navigator.mediaDevices.getDisplayMedia({video: true})"
                 ".then(() => document.title = 'sharing', e => document.title = e.name)\">"
                 "share</div></body></html>");
  // The click target is the 600 by 400 div at the top left of a page with no margin, so the point
  // 100,100 always lands inside it.
  TovWebBrowser *v = open(server.url("/share").toString());
  // The engine refuses the request at once unless screen capture is on; on,
  // the user is asked.
  ASSERT_TRUE(ClickUntil(PageInputWidget(*v), QPoint(100, 100),
                         [&] { return notice(v, "PermissionNotice") || v->Title() != "ready"; }));
  // If no strip came, the title holds whatever the page's promise gave, such as an error name, and
  // is printed to explain the failure.
  ASSERT_NE(notice(v, "PermissionNotice"), nullptr) << v->Title().toStdString();
  // The strip names the site by the server's base address followed by a fixed sentence.
  EXPECT_EQ(notice(v, "PermissionNotice")->text(),
            server.url("").toString() + " wants to share your screen.");
  // Deny rejects the page's promise; its handler writes the error's name into the title, so
  // 'NotAllowedError' proves the refusal reached the script.
  notice(v, "PermissionNotice")->findChild<QPushButton *>("btnDeny")->click();
  ASSERT_TRUE(WaitUntil([&] { return v->Title() == "NotAllowedError"; }));
}
