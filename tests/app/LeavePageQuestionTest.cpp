// Closing a tab whose page asks "leave this page?": the question comes while
// the tab is shown, and the page goes only on "leave".
#include "PageScript.h"
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "ViewInput.h"
#include "Wait.h"
#include "WindowFixture.h"
#include "app/TFrmMain.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"
#include "webview/PageDialogGate.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {
// The page asks before it is left, once the user has clicked it (the title
// tells the click arrived). `extra` runs inside the unload handler.
QByteArray askingPage(const QByteArray &extra = {}) {
  return "<html><head><title>ask</title></head><body style='height:100%'>"
         "<script>addEventListener('mousedown', function () { document.title = 'clicked'; });"
         "addEventListener('beforeunload', function (e) { e.preventDefault();"
         " e.returnValue = 'unsaved'; " +
         extra + " });</script></body></html>";
}

// Answers every box the pages open, from inside its own loop: the "leave"
// question as `leave` says, the others with OK; counts both.
class BoxAnswerer : public QObject {
public:
  BoxAnswerer() {
    connect(&m_poll, &QTimer::timeout, this, [this] { answer(); });
    m_poll.start(5);
  }
  bool leave = false;
  int questions = 0;
  int others = 0;
  std::function<void()> onQuestion; // runs while the question is open

private:
  void answer() {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
      return;
    if (box->objectName() == QLatin1String("UnloadQuestion")) {
      ++questions;
      if (onQuestion)
        onQuestion();
      box->findChild<QPushButton *>(leave ? "btnLeave" : "btnStay")->click();
    } else {
      ++others;
      box->accept();
    }
  }
  QTimer m_poll;
};

class LeavePageQuestionTest : public WindowFixture {
protected:
  void SetUp() override { server.setPage("/a", "<html><head><title>a</title></head></html>"); }

  // Opens /a and `page`, the latter active and clicked by the user.
  TovWebBrowser *openClicked(const QByteArray &page) {
    server.setPage("/ask", page);
    if (!WindowHarness::open({url("/a"), url("/ask")}))
      return nullptr;
    window->tabs().pageControl()->setCurrentIndex(1);
    TovWebBrowser *view = window->tabs().viewAt(1);
    if (!WaitUntil([&] { return PageInputWidget(*view) != view; }) ||
        !ClickUntil(PageInputWidget(*view), QPoint(40, 40),
                    [&] { return view->Title() == QLatin1String("clicked"); }))
      return nullptr;
    return view;
  }
  void closeCurrent() { window->findChild<QAction *>("actFile_CloseCurPage")->trigger(); }
  QStringList titles() const {
    QStringList out;
    for (const TWBList *p : window->tabs().PageList())
      out << p->WebView->Title();
    return out;
  }
};
} // namespace

TEST_F(LeavePageQuestionTest, TheQuestionComesWhileTheTabIsShownAndOnlyLeaveClosesIt) {
  QPointer<TovWebBrowser> view = openClicked(askingPage());
  ASSERT_TRUE(view);
  BoxAnswerer boxes;
  bool shownWhileAsked = false;
  boxes.onQuestion = [&] {
    shownWhileAsked = window->tabs().CurrentView() == view && view->isVisible() &&
                      !view->Closing() && window->tabs().PageList().size() == 2;
  };

  closeCurrent();
  ASSERT_TRUE(WaitUntil([&] { return boxes.questions == 1; }));
  EXPECT_TRUE(shownWhileAsked);
  ASSERT_TRUE(view && PageRoundTrip(*view));
  // "Stay": the tab and its page go on as before.
  ASSERT_TRUE(view);
  EXPECT_FALSE(view->Closing());
  EXPECT_EQ(titles(), (QStringList{"a", "clicked"}));
  EXPECT_EQ(window->tabs().CurrentView(), view.data());
  EXPECT_TRUE(window->tabs().undoList().isEmpty());

  boxes.leave = true;
  closeCurrent();
  ASSERT_TRUE(WaitUntil([&] { return window->tabs().PageList().size() == 1; }));
  EXPECT_EQ(boxes.questions, 2);
  EXPECT_EQ(titles(), QStringList{"a"});
  EXPECT_EQ(window->tabs().undoList().size(), 1);
  // Led away without asking again, and gone.
  EXPECT_TRUE(WaitUntil([&] { return view.isNull(); }));
  EXPECT_EQ(boxes.questions, 2);
  EXPECT_EQ(options.PopupsBlocked, 0);
}

TEST_F(LeavePageQuestionTest, APageThatAnswersStayWithAThousandBoxesStillCloses) {
  QPointer<TovWebBrowser> view = openClicked(
      askingPage("setTimeout(function () { for (var i = 0; i < 1000; i++) { alert(i); confirm(i); }"
                 " document.title = 'done'; }, 0);"));
  ASSERT_TRUE(view);
  BoxAnswerer boxes;

  closeCurrent();
  ASSERT_TRUE(WaitUntil([&] { return view && view->Title() == QLatin1String("done"); }));
  EXPECT_EQ(boxes.questions, 1);
  EXPECT_LE(boxes.others, PageDialogGate::MaxBurst);
  EXPECT_EQ(window->tabs().PageList().size(), 2);

  // Closing still works, asked or not, and nothing of the page stays.
  boxes.leave = true;
  closeCurrent();
  ASSERT_TRUE(WaitUntil([&] { return window->tabs().PageList().size() == 1; }));
  EXPECT_TRUE(WaitUntil([&] { return view.isNull(); }));
  EXPECT_LE(boxes.questions, 2);
  EXPECT_LE(boxes.others, PageDialogGate::MaxBurst);
  EXPECT_EQ(titles(), QStringList{"a"});
}

TEST_F(LeavePageQuestionTest, TabsClosedWithoutTheUsersWordNeverAskFromBehindTheStrip) {
  // Close All, the shutdown and the like decide for the page: no question of
  // a tab that is already gone.
  QPointer<TovWebBrowser> view = openClicked(askingPage());
  ASSERT_TRUE(view);
  BoxAnswerer boxes;
  options.ConfirmCloseAll = false;
  window->findChild<QAction *>("actFile_CloseAll_All")->trigger();
  EXPECT_TRUE(WaitUntil([&] { return view.isNull(); }));
  EXPECT_EQ(boxes.questions, 0);
  EXPECT_EQ(boxes.others, 0);
  EXPECT_EQ(window->tabs().PageList().size(), 1); // the blank tab
}
