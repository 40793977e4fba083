// The Edit menu's clipboard commands and Find, View > Text Size and View
// Source, in the real window over real pages.
#include "PageScript.h"
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "ViewInput.h"
#include "app/TFrmMain.h"
#include "chrome/FindBar.h"
#include "navigation/TovURLBox.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"
#include "webview/PageZoom.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {
class EditCommandsWiring : public testing::Test {
protected:
  void SetUp() override {
    InitAppPaths(QString());
    ASSERT_TRUE(server.start());
    // "Hello page" sits alone in #t for the selection tests. The second paragraph has "apple" five
    // times in mixed case, two of them exactly lowercase, which the find counts below depend on.
    server.setPage("/text", "<html><head><title>Text</title></head><body>"
                            "<p id='t'>Hello page</p><p>Apple apple APPLE aPPle apple</p>"
                            "</body></html>");
    server.setPage("/other", "<html><head><title>Other</title></head><body>other</body></html>");
    LoadSettings(options, IniFile());
    window = std::make_unique<TFrmMain>(
        options, nullptr,
        QStringList{server.url("/text").toString(), server.url("/other").toString()});
    ASSERT_TRUE(ShowActive(*window));
    ASSERT_TRUE(WaitUntil([&] { return window->startupDone() && complete(2); }));
    // Tab 0 is made current so that page, the first tab, is the one the Edit commands act on.
    tabs().pageControl()->setCurrentIndex(0);
    page = tabs().viewAt(0);
    urlBox = window->findChild<TovURLBox *>("UrlBox");
    bar = window->findChild<FindBar *>("FindBar");
    ASSERT_NE(urlBox, nullptr);
    ASSERT_NE(bar, nullptr);
  }
  void TearDown() override {
    if (window)
      window->closeQuietly();
    window.reset();
  }
  TabManager &tabs() const { return window->tabs(); }
  // True only when the tab count is exactly count and every tab's page has finished loading.
  bool complete(int count) const {
    if (tabs().PageList().size() != count)
      return false;
    for (const TWBList *p : tabs().PageList())
      if (!TabManager::IsPageComplete(p->WebView))
        return false;
    return true;
  }
  QAction *action(const char *name) const { return window->findChild<QAction *>(name); }
  QMenu *menu(const char *name) const { return window->findChild<QMenu *>(name); }
  // Selects the contents of #t by script. It is true only when the page reports "Hello page" as
  // the selection, which also fails if the script returns nothing.
  bool selectPageText() {
    return RunInPage(*page, "getSelection().selectAllChildren(document.getElementById('t'));"
                            "getSelection().toString()") == QVariant("Hello page");
  }
  // The find strip's count label, read as text such as "2 of 5" or "No matches".
  QString count() const { return bar->findChild<QLabel *>("lblFindCount")->text(); }

  TestEnv env;
  TestHttpServer server;
  TovOptions options;
  std::unique_ptr<TFrmMain> window;
  TovWebBrowser *page = nullptr;
  TovURLBox *urlBox = nullptr;
  FindBar *bar = nullptr;
};
} // namespace

TEST_F(EditCommandsWiring, EditMenuHoldsTheCommandsEnabledByThePageOrTheFocusedAddressBox) {
  const struct {
    const char *name;
    const char *caption;
    QKeySequence key;
  } items[] = {
      {"pmiEdit_Cut", "Cu&t", QKeySequence("Ctrl+X")},
      {"pmiEdit_Copy", "&Copy", QKeySequence("Ctrl+C")},
      {"pmiEdit_Paste", "&Paste", QKeySequence("Ctrl+V")},
      {"pmiEdit_SelectAll", "Select &All", QKeySequence("Ctrl+A")},
      {"pmiEdit_Find", "&Find (on This Page)...", QKeySequence("Ctrl+F")},
  };
  QMenu *edit = menu("pmEdit");
  ASSERT_NE(edit, nullptr);
  // One character per item, in the order of items, for example "00011" for Select All and Find
  // alone.
  const auto enabled = [&] {
    QString s;
    for (const auto &item : items)
      s += action(item.name)->isEnabled() ? '1' : '0';
    return s;
  };
  for (const auto &item : items) {
    QAction *a = action(item.name);
    ASSERT_NE(a, nullptr) << item.name;
    EXPECT_TRUE(edit->actions().contains(a)) << item.name;
    EXPECT_EQ(a->text(), item.caption);
    EXPECT_EQ(a->shortcut(), item.key) << item.name;
  }
  // The undo items of the menu keep their own rule.
  EXPECT_TRUE(edit->actions().contains(action("actEdit_UnDoClose")));

  // An empty clipboard is why Paste is off in the second case; the third case then puts "x" on it.
  QApplication::clipboard()->clear();
  const struct {
    const char *what;
    std::function<void()> arrange;
    QString expected; // Cut, Copy, Paste, Select All, Find
  } cases[] = {
      {"page focused", [&] { page->FocusView(); }, "11111"},
      {"box focused, nothing selected",
       [&] {
         urlBox->lineEdit()->setFocus();
         urlBox->lineEdit()->deselect();
       },
       "00011"},
      {"box text selected, clipboard holds text",
       [&] {
         urlBox->lineEdit()->selectAll();
         QApplication::clipboard()->setText("x");
       },
       "11111"},
      {"box emptied", [&] { urlBox->lineEdit()->clear(); }, "00101"},
  };
  for (const auto &c : cases) {
    c.arrange();
    // The cases differ only in where the focus is, so each waits until some widget actually holds
    // it.
    ASSERT_TRUE(WaitUntil([] { return QApplication::focusWidget() != nullptr; }));
    emit edit->aboutToShow();
    EXPECT_EQ(enabled(), c.expected) << c.what;
    // Closing the menu re-enables every item, so their shortcuts reach the page or field again.
    emit edit->aboutToHide();
    EXPECT_EQ(enabled(), "11111") << c.what << ": the keys work again once the menu is closed";
  }

  // A tab that never loaded anything has no document.
  tabs().pageControl()->setCurrentIndex(tabs().NewPage(0));
  page->FocusView();
  emit edit->aboutToShow();
  EXPECT_EQ(enabled(), "00000");
}

TEST_F(EditCommandsWiring, CopyTakesThePageSelectionUnlessAFieldHasTheFocus) {
  ASSERT_TRUE(selectPageText());
  QClipboard *clipboard = QApplication::clipboard();

  // From the menu, with the focus elsewhere in the window.
  window->findChild<QTabWidget *>("pgcWebBrowser")->tabBar()->setFocus();
  clipboard->clear();
  action("pmiEdit_Copy")->trigger();
  EXPECT_TRUE(WaitUntil([&] { return clipboard->text() == "Hello page"; }))
      << clipboard->text().toStdString();

  // The address box focused: its own selection.
  urlBox->lineEdit()->setFocus();
  urlBox->lineEdit()->selectAll();
  action("pmiEdit_Copy")->trigger();
  EXPECT_EQ(clipboard->text(), urlBox->lineEdit()->text());
  EXPECT_EQ(clipboard->text(), server.url("/text").toString());

  // The keys of another field stay with it: Ctrl+A and Ctrl+C in the find
  // strip's edit act on its text, not on the page.
  action("pmiEdit_Find")->trigger();
  QLineEdit *find = bar->edit();
  ASSERT_TRUE(WaitUntil([&] { return find->hasFocus(); }));
  QTest::keyClicks(find, "needle");
  // Deselecting first means the full selection afterwards can only come from Ctrl+A reaching the
  // edit.
  find->deselect();
  QTest::keyClick(find, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(find->selectedText(), "needle");
  QTest::keyClick(find, Qt::Key_C, Qt::ControlModifier);
  WaitFor(200);
  EXPECT_EQ(clipboard->text(), "needle");

  // And the page's own Ctrl+C copies its selection.
  bar->Close();
  // The selection is made again before sending the page its own Ctrl+C.
  ASSERT_TRUE(selectPageText());
  page->FocusView();
  // Keys go to the widget that takes the page's input, not to the browser object itself.
  QTest::keyClick(PageInputWidget(*page), Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(WaitUntil([&] { return clipboard->text() == "Hello page"; }))
      << clipboard->text().toStdString();
}

TEST_F(EditCommandsWiring, FindCountsMatchesOnTheCurrentTab) {
  ASSERT_FALSE(bar->isVisible());
  page->FocusView();
  QTest::keyClick(PageInputWidget(*page), Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(WaitUntil([&] { return bar->isVisible() && bar->edit()->hasFocus(); }));

  QTest::keyClicks(bar->edit(), "apple");
  // All five casings match while Match case is off; the first match is current.
  EXPECT_TRUE(WaitUntil([&] { return count() == "1 of 5"; })) << count().toStdString();
  QTest::keyClick(bar->edit(), Qt::Key_Return);
  EXPECT_TRUE(WaitUntil([&] { return count() == "2 of 5"; })) << count().toStdString();
  // Shift+Return steps back from the second match to the first.
  QTest::keyClick(bar->edit(), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_TRUE(WaitUntil([&] { return count() == "1 of 5"; })) << count().toStdString();

  // With Match case on, only the two lowercase "apple" remain; only the total is checked, not the
  // current index.
  bar->findChild<QCheckBox *>("cbFindMatchCase")->click();
  EXPECT_TRUE(WaitUntil([&] { return count().endsWith(" of 2"); })) << count().toStdString();

  // One strip for the window: it searches the tab shown now.
  tabs().pageControl()->setCurrentIndex(1);
  EXPECT_TRUE(WaitUntil([&] { return count() == "No matches"; })) << count().toStdString();
  tabs().pageControl()->setCurrentIndex(0);
  EXPECT_TRUE(WaitUntil([&] { return count().endsWith(" of 2"); })) << count().toStdString();

  // A new page in the tab is searched when it has come.
  tabs().NavigatePage(page, server.url("/other").toString());
  EXPECT_TRUE(WaitUntil([&] { return count() == "No matches"; })) << count().toStdString();

  // Escape closes it, not the page's Stop.
  QTest::keyClick(bar->edit(), Qt::Key_Escape);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(count(), "");
}

TEST_F(EditCommandsWiring, TextSizeReachesEveryTabAndStaysWithItsPages) {
  QMenu *sizes = menu("pmiView_TextSize");
  ASSERT_NE(sizes, nullptr);
  EXPECT_TRUE(menu("pmView")->actions().contains(action("actView_TextSize")));
  const auto checked = [&] {
    // Emits aboutToShow first, since the check marks are set when the menu is shown, then joins
    // the names of the checked items.
    emit sizes->aboutToShow();
    QString s;
    for (QAction *a : sizes->actions())
      if (a->isChecked())
        s += a->objectName();
    return s;
  };
  QStringList captions;
  for (QAction *a : sizes->actions())
    captions << a->objectName() + "=" + a->text();
  // Listed from largest to smallest, with object names ending in indexes 4 down to 0.
  EXPECT_EQ(captions, QStringList({"actView_TextSize_4=Lar&gest", "actView_TextSize_3=&Large",
                                   "actView_TextSize_2=&Medium", "actView_TextSize_1=&Smaller",
                                   "actView_TextSize_0=Sm&allest"}));
  // Index 2, Medium, is checked by default.
  EXPECT_EQ(checked(), "actView_TextSize_2");

  // Large (index 3) gives factor 1.25 to the shown tab and to the tab in the background alike.
  action("actView_TextSize_3")->trigger();
  TovWebBrowser *background = tabs().viewAt(1);
  EXPECT_DOUBLE_EQ(PageZoom::Factor(page), 1.25);
  EXPECT_DOUBLE_EQ(PageZoom::Factor(background), 1.25);
  EXPECT_EQ(checked(), "actView_TextSize_3");

  // The size stays with the tab through its next pages, on this site and on
  // another.
  for (const QUrl &next : {server.url("/text"), server.remoteUrl("/other")}) {
    tabs().NavigatePage(background, next.toString());
    ASSERT_TRUE(WaitUntil([&] {
      return background->LocationURL() == next.toString() && TabManager::IsPageComplete(background);
    }));
    EXPECT_DOUBLE_EQ(PageZoom::Factor(background), 1.25) << next.toString().toStdString();
  }

  // It is no setting of the site: a new tab on the same page starts at the
  // medium size, and the menu says so when it is shown.
  TovWebBrowser *fresh = tabs().OpenUrl(server.url("/text").toString(), true, false);
  ASSERT_TRUE(WaitUntil([&] { return TabManager::IsPageComplete(fresh); }));
  EXPECT_DOUBLE_EQ(PageZoom::Factor(fresh), 1.0);
  EXPECT_DOUBLE_EQ(PageZoom::Factor(page), 1.25);
  // The menu follows the current tab, which now shows the fresh page at Medium.
  EXPECT_EQ(checked(), "actView_TextSize_2");
}

TEST_F(EditCommandsWiring, ViewSourceOpensTheSourceBesideItsPage) {
  QAction *source = action("actView_ViewSource");
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(menu("pmView")->actions().contains(source));
  EXPECT_EQ(source->text(), "View Sour&ce");

  // The source opens in a new tab right after its page: index 1 of now three tabs, and made
  // current.
  source->trigger();
  ASSERT_EQ(tabs().PageList().size(), 3);
  EXPECT_EQ(tabs().pageControl()->currentIndex(), 1);
  TovWebBrowser *shown = tabs().viewAt(1);
  EXPECT_EQ(shown->LocationURL(), "view-source:" + server.url("/text").toString());
  ASSERT_TRUE(WaitUntil([&] { return TabManager::IsPageComplete(shown); }));
  const auto text = RunInPage(*shown, "document.body.innerText");
  ASSERT_TRUE(text);
  // The source tab shows the page's markup as text, so the raw element appears in innerText.
  EXPECT_TRUE(text->toString().contains("<p id='t'>Hello page</p>"))
      << text->toString().toStdString();

  // A tab that never loaded anything has no source to show.
  tabs().pageControl()->setCurrentIndex(tabs().NewPage(0));
  source->trigger();
  // Two pages, the source tab and the empty tab make four; triggering on the empty tab adds none.
  EXPECT_EQ(tabs().PageList().size(), 4);
}
