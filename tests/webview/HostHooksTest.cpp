// The hooks a host may put between the engine and the user, and the request
// fields the view keeps, against real pages from 127.0.0.1.
#include "ModalDriver.h"
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "ViewInput.h"
#include "settings/AppPaths.h"

#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
// The server starts and the view is shown at 640×480 before any page loads. Every title the view
// reports is copied into title for the waits.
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

// Each answer closes the box as a user would, and the title shows what the page got back. An
// accepted alert lets the script go on, a rejected confirm gives false, and an edited prompt
// returns the preset plus '!'.
TEST(HostHooks, PageMessagesAreAskedInBoxesAndTheAnswerReachesThePage) {
  struct Case {
    const char *script;
    const char *title; // what the page made of the answer
    std::function<void(QWidget *)> answer;
  };
  const Case cases[] = {
      {"alert('the text'); document.title = 'after';", "after",
       [](QWidget *box) {
         EXPECT_TRUE(static_cast<QMessageBox *>(box)->text().contains("the text"));
         static_cast<QMessageBox *>(box)->accept();
       }},
      {"document.title = confirm('the text') ? 'yes' : 'no';", "no",
       [](QWidget *box) { static_cast<QMessageBox *>(box)->reject(); }},
      {"document.title = prompt('the text', 'preset');", "preset!",
       [](QWidget *box) {
         auto *input = static_cast<QInputDialog *>(box);
         EXPECT_EQ(input->textValue(), "preset");
         input->setTextValue(input->textValue() + "!");
         input->accept();
       }},
  };
  Fixture f;
  // messageShowing must fire once per box, so after the n-th case its count equals n.
  QSignalSpy showing(&f.view, &TovWebBrowser::messageShowing);
  int n = 0;
  for (const Case &c : cases) {
    const QString path = QString("/m%1").arg(n++);
    f.server.setPage(path, QString("<script>%1</script>").arg(c.script).toUtf8());
    // The handler is armed before Navigate so it is already waiting when the page's box opens.
    WhenModal<QDialog>([&c](QDialog *box) { c.answer(box); });
    f.view.Navigate(f.url(path));
    ASSERT_TRUE(WaitUntil([&] { return f.title == c.title; })) << c.script;
    EXPECT_EQ(showing.count(), n);
  }
}

TEST(HostHooks, TheContextMenuIsTheEnginesMenuForWhatIsUnderThePointer) {
  Fixture f;
  f.server.setPage("/c", "<html><body style='height:1000px'>text</body></html>");
  ASSERT_TRUE(LoadAndWait(f.view, f.url("/c")));
  QWidget *in = PageInputWidget(f.view);
  // The right click is repeated, each try allowing 250 ms for a menu, since one click may not yet
  // be taken by the page.
  ASSERT_TRUE(WaitUntil([&] {
    Click(in, Qt::RightButton, QPoint(100, 100));
    return WaitUntil([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); }, 250);
  }));
  EXPECT_FALSE(QApplication::activePopupWidget()->actions().isEmpty());
  QApplication::activePopupWidget()->close();
}

TEST(HostHooks, NewWindowRequestsCarryTheAddressAndWhetherTheUserAsked) {
  Fixture f;
  f.server.setPage("/opener", "<html><body style='margin:0'>"
                              "<a href='/target' target='_blank' style='display:block;width:300px;"
                              "height:50px'>open</a>"
                              "<script>window.open('/popup');</script></body></html>");
  // The first argument is the address and the second whether the user asked. The script's
  // window.open comes first with false, and the link click second with true.
  QSignalSpy requests(&f.view, &TovWebBrowser::newWindowRequested);
  ASSERT_TRUE(LoadAndWait(f.view, f.url("/opener")));

  ASSERT_TRUE(WaitUntil([&] { return requests.count() == 1; }));
  EXPECT_EQ(requests[0][0].toString(), f.url("/popup"));
  EXPECT_FALSE(requests[0][1].toBool());
  EXPECT_EQ(f.view.LastTranslatedUrl(), f.url("/popup"));

  // The link fills the top 300×50 px of the margin-less page, so (20, 20) lands on it.
  ASSERT_TRUE(
      ClickUntil(PageInputWidget(f.view), QPoint(20, 20), [&] { return requests.count() == 2; }));
  EXPECT_EQ(requests[1][0].toString(), f.url("/target"));
  EXPECT_TRUE(requests[1][1].toBool());
  EXPECT_EQ(f.view.LastTranslatedUrl(), f.url("/target"));

  // A navigation of the page itself is recorded as it starts.
  f.view.Navigate(f.url("/elsewhere"));
  EXPECT_TRUE(WaitUntil([&] { return f.view.LastTranslatedUrl() == f.url("/elsewhere"); }));
}
