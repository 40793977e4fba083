// The hooks a host may put between the engine and the user, and the request
// fields the view keeps, against real pages from 127.0.0.1.
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "ViewInput.h"
#include "settings/AppPaths.h"

#include <QMenu>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
struct Fixture {
  TestEnv env;
  TestHttpServer server;
  TovWebBrowser view;
  QString title;
  Fixture() {
    InitAppPaths(QString());
    server.start();
    QObject::connect(&view, &TovWebBrowser::titleChanged, [this](const QString &t) { title = t; });
    view.resize(640, 480);
    view.show();
  }
  QString url(const QString &path) const { return server.url(path).toString(); }
};
} // namespace

TEST(HostHooks, AHostShowsPageMessagesAndAnswersThem) {
  struct Case {
    TPageMessage::Kind kind;
    const char *script;
    const char *title; // what the page made of the answer
  };
  const Case cases[] = {
      {TPageMessage::Alert, "alert('the text'); document.title = 'after';", "after"},
      {TPageMessage::Confirm, "document.title = confirm('the text') ? 'yes' : 'no';", "yes"},
      {TPageMessage::Prompt, "document.title = prompt('the text', 'preset');", "preset!"},
  };
  Fixture f;
  QList<TPageMessage> seen;
  f.view.OnShowMessage = [&](TovWebBrowser *sender, TPageMessage &m) {
    EXPECT_EQ(sender, &f.view);
    seen << m;
    m.accepted = true;
    m.value = m.defaultValue + "!";
    return true;
  };
  int n = 0;
  for (const Case &c : cases) {
    const QString path = QString("/m%1").arg(n++);
    f.server.setPage(path, QString("<script>%1</script>").arg(c.script).toUtf8());
    f.view.Navigate(f.url(path));
    ASSERT_TRUE(WaitUntil([&] { return f.title == c.title; })) << c.script;
    ASSERT_EQ(seen.size(), n);
    EXPECT_EQ(seen.last().kind, c.kind);
    EXPECT_EQ(seen.last().text, "the text");
    EXPECT_EQ(seen.last().origin, f.url("/"));
  }
}

TEST(HostHooks, ContextMenuIsTheHostsWhenItTakesItElseTheEngines) {
  Fixture f;
  f.server.setPage("/c", "<html><body style='height:1000px'>text</body></html>");
  ASSERT_TRUE(LoadAndWait(f.view, f.url("/c")));
  QWidget *in = PageInputWidget(f.view);

  QList<QPoint> asked;
  f.view.OnShowContextMenu = [&](TovWebBrowser *, const QPoint &pos) {
    asked << pos;
    return true;
  };
  ASSERT_TRUE(WaitUntil([&] {
    Click(in, Qt::RightButton, QPoint(100, 100));
    return WaitUntil([&] { return !asked.isEmpty(); }, 250);
  }));
  EXPECT_EQ(asked.first(), QPoint(100, 100));
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

  f.view.OnShowContextMenu = [&](TovWebBrowser *, const QPoint &) { return false; };
  ASSERT_TRUE(WaitUntil([&] {
    Click(in, Qt::RightButton, QPoint(100, 100));
    return WaitUntil([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); }, 250);
  }));
  QApplication::activePopupWidget()->close();
}

TEST(HostHooks, NewWindowRequestsCarryTheAddressAndWhetherTheUserAsked) {
  Fixture f;
  f.server.setPage("/opener", "<html><body style='margin:0'>"
                              "<a href='/target' target='_blank' style='display:block;width:300px;"
                              "height:50px'>open</a>"
                              "<script>window.open('/popup');</script></body></html>");
  QSignalSpy requests(&f.view, &TovWebBrowser::newWindowRequested);
  ASSERT_TRUE(LoadAndWait(f.view, f.url("/opener")));

  ASSERT_TRUE(WaitUntil([&] { return requests.count() == 1; }));
  EXPECT_EQ(requests[0][0].toString(), f.url("/popup"));
  EXPECT_FALSE(requests[0][1].toBool());
  EXPECT_EQ(f.view.LastTranslatedUrl(), f.url("/popup"));

  ASSERT_TRUE(
      ClickUntil(PageInputWidget(f.view), QPoint(20, 20), [&] { return requests.count() == 2; }));
  EXPECT_EQ(requests[1][0].toString(), f.url("/target"));
  EXPECT_TRUE(requests[1][1].toBool());
  EXPECT_EQ(f.view.LastTranslatedUrl(), f.url("/target"));

  // A navigation of the page itself is recorded as it starts.
  f.view.Navigate(f.url("/elsewhere"));
  EXPECT_TRUE(WaitUntil([&] { return f.view.LastTranslatedUrl() == f.url("/elsewhere"); }));
}
