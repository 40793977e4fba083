// Tools > Clear History: each item asks first, clears only its own traces
// and says so; the exit clearing runs the stores a mode selects, each once.
#include "ModalDriver.h"
#include "WindowFixture.h"
#include "app/TraceCleaner.h"
#include "folders/HistoryStore.h"
#include "navigation/TypedUrls.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace {

using Step = TraceCleaner::Step;

TEST(ClearOnExitSteps, EachSelectedStoreIsClearedOnceInOrder) {
  const struct {
    int mode;
    QList<Step> steps;
  } cases[] = {
      {0, {}},
      // All history covers the cookies: one pass over the cache takes both.
      {1 + 16, {{Step::UrlHistory}, {Step::Cache, true, true}}},
      {1 + 2 + 4 + 8, {{Step::UrlHistory}, {Step::Cache, true, true}}},
      // Files and cookies apart: two passes.
      {4 + 16, {{Step::Cache, false, true}, {Step::Cache, true, false}}},
      {2 + 8, {{Step::TypedUrls}, {Step::UrlHistory}}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(TraceCleaner::ExitSteps(c.mode), c.steps) << c.mode;
}

class ClearHistoryMenu : public WindowFixture {
protected:
  void SetUp() override {
    TestHttpServer::Response visit;
    visit.body = "<title>visited</title>";
    visit.extraHeaders = "Set-Cookie: kept=1; Max-Age=3600\r\n";
    server.setResponse("/visit", visit);
    server.setPage("/peek", "<script>document.title = 'c:' + document.cookie</script>");
    TestEnv::writeFile(SystemIniPath(), "[TypedURLs]\nUrl1=" + url("/typed").toUtf8() + "\n");
    ASSERT_TRUE(open({url("/visit")}, 1));
    ASSERT_TRUE(WaitUntil([&] {
      window->history().flush();
      return !window->history().page(url("/visit")).url.isEmpty();
    }));
  }

  QString cookies() {
    TovWebBrowser page;
    page.Navigate(url("/peek"));
    if (!WaitUntil([&] { return page.Title().startsWith("c:"); }))
      return "not loaded";
    return page.Title().mid(2);
  }
  bool visited() {
    window->history().flush();
    return !window->history().page(url("/visit")).url.isEmpty();
  }

  // Runs the item, answering its question; returns the question and the
  // message shown after it ("" when none).
  std::pair<QString, QString> run(const char *item, bool yes) {
    QString question, message;
    WhenModal<QMessageBox>([&](QMessageBox *q) {
      question = q->text();
      EXPECT_EQ(q->defaultButton()->text(), "No");
      if (yes)
        WhenModal<QMessageBox>([&](QMessageBox *m) {
          message = m->text();
          m->buttons().value(0)->click();
        });
      for (QAbstractButton *b : q->buttons())
        if (b->text() == (yes ? "Yes" : "No"))
          b->click();
    });
    // A message after No would wait for an answer forever: close it.
    if (!yes)
      QTimer::singleShot(1500, [&message] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
          message = box->text();
          box->reject();
        }
      });
    window->findChild<QAction *>(item)->trigger();
    if (!yes)
      WaitFor(1700);
    return {question, message};
  }
};

TEST_F(ClearHistoryMenu, EachItemAsksClearsItsOwnTracesAndSaysSo) {
  auto *menu = window->findChild<QMenu *>("pmiTool_ClearHis");
  ASSERT_NE(menu, nullptr);
  QStringList items;
  for (const QAction *a : menu->actions())
    if (!a->isSeparator())
      items << a->objectName();
  EXPECT_EQ(items,
            QStringList({"actTools_ClearHistory_All", "actTools_ClearHistory_URLinAddressBar",
                         "actTools_ClearHistory_CacheWithOutCookies",
                         "actTools_ClearHistory_History", "actTools_ClearHistory_OnlyCookies"}));
  ASSERT_TRUE(cookies().contains("kept"));

  // No keeps everything and says nothing.
  auto [asked, said] = run("actTools_ClearHistory_OnlyCookies", false);
  EXPECT_EQ(asked, "Delete all cookies in the Temporary Internet Files folder?");
  EXPECT_EQ(said, "");
  EXPECT_TRUE(cookies().contains("kept"));

  std::tie(asked, said) = run("actTools_ClearHistory_OnlyCookies", true);
  EXPECT_EQ(said, "Cookies have been deleted.");
  EXPECT_FALSE(cookies().contains("kept"));
  EXPECT_TRUE(visited());
  EXPECT_EQ(TypedUrls::LoadFile(SystemIniPath()).value(0), url("/typed"));

  std::tie(asked, said) = run("actTools_ClearHistory_History", true);
  EXPECT_EQ(asked, "Are you sure you want to delete your history of visited web sites?");
  EXPECT_EQ(said, "History(URLs) has been delete.");
  EXPECT_FALSE(visited());
  EXPECT_TRUE(TypedUrls::LoadFile(SystemIniPath()).isEmpty());
}

} // namespace
