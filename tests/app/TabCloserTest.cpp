// The close, lock and undo commands as the main window offers them, with
// their questions answered in the real dialogs.
#include "ModalDriver.h"
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "Wait.h"
#include "app/AskBox.h"
#include "app/TFrmMain.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {
// Each test gets a fresh TestEnv, a local HTTP server with pages a to d, options loaded from an
// empty IniFile, and a window that exists only once start() has run.
class TabCloserTest : public ::testing::Test {
protected:
  void SetUp() override {
    InitAppPaths(QString());
    // An ASSERT in SetUp ends the test at once, so no test runs against a server that never
    // started.
    ASSERT_TRUE(server.start());
    // Each page's title is "Page " plus its name; the question texts and undo list entries the
    // tests compare are built from these titles.
    for (const char *name : {"a", "b", "c", "d"})
      server.setPage(QString("/%1").arg(name),
                     QByteArray("<html><head><title>Page ") + name + "</title></head></html>");
    // The tests read ConfirmCloseLock and ConfirmCloseAll from this object after answering a
    // dialog, so they expect the window's changes to show up here.
    LoadSettings(options, IniFile()); // the defaults: every question on
  }
  // The window is null when a test never called start(); otherwise it is closed here, before the
  // fixture's members go.
  void TearDown() override {
    if (window)
      window->closeQuietly();
  }

  // For example, "b" gives the absolute URL of "/b" on this run's server.
  QString url(const QString &name) const { return server.url("/" + name).toString(); }

  // One command-line URL goes in per name, so a repeated name opens a repeated tab, as with {"a",
  // "b", "a", "c"}.
  void start(const QStringList &names) {
    QStringList args;
    for (const QString &n : names)
      args << url(n);
    window = std::make_unique<TFrmMain>(options, nullptr, args);
    window->show();
    // The wait ends only when startup is done and exactly names.size() tabs have finished loading.
    ASSERT_TRUE(WaitUntil([&] { return window->startupDone() && complete(names.size()); }));
  }
  bool complete(int count) const {
    const TabManager &tabs = window->tabs();
    // A count mismatch returns false, so a wait on complete() also waits for tabs to appear or
    // disappear.
    if (tabs.PageList().size() != count)
      return false;
    for (const TWBList *p : tabs.PageList())
      if (!TabManager::IsPageComplete(p->WebView))
        return false;
    return true;
  }
  // Every tab's page name, a locked one with "*", the active one in brackets.
  QString strip() const {
    const TabManager &tabs = window->tabs();
    QStringList out;
    for (int i = 0; i < tabs.PageList().size(); ++i) {
      // The name is the URL path without its leading '/': "/b" gives "b". With "b" locked and
      // active in the second of two tabs, strip() returns "a [*b]".
      QString name = QUrl(tabs.viewAt(i)->LocationURL()).path().mid(1);
      if (tabs.isLocked(i))
        name.prepend('*');
      out << (i == tabs.pageControl()->currentIndex() ? "[" + name + "]" : name);
    }
    return out.join(' ');
  }
  QAction *action(const char *name) const {
    auto *a = window->findChild<QAction *>(name);
    // EXPECT rather than ASSERT, because gtest's fatal assertions only work in void functions; the
    // failure names the missing action.
    EXPECT_NE(a, nullptr) << name;
    return a;
  }
  // This sets the current index directly, without going through any window command.
  void activate(int index) { window->tabs().pageControl()->setCurrentIndex(index); }

  TestEnv env;
  TestHttpServer server;
  TovOptions options;
  std::unique_ptr<TFrmMain> window;
};

// Answers the next question box: the check box as given, then Yes or No.
void answerAskBox(bool yes, bool dontAsk, QString *message = nullptr) {
  // WhenModal has to be set up before the command that opens the dialog is triggered, so each test
  // calls answerAskBox or answerMessageBox first.
  WhenModal<AskBoxDialog>([=](AskBoxDialog *d) {
    if (message)
      *message = d->messageBox()->toPlainText();
    // The check box is set before Yes or No is clicked, so the "Don't ask" choice is in place when
    // the dialog closes.
    d->checkBox()->setChecked(dontAsk);
    (yes ? d->yesButton() : d->noButton())->click();
  });
}

void answerMessageBox(QMessageBox::StandardButton button) {
  WhenModal<QMessageBox>([=](QMessageBox *box) { box->button(button)->click(); });
}
} // namespace

// The lock goes to index 1, the active tab, and the ASSERT stops the test if it did not take,
// since every later step needs "b" locked.
TEST_F(TabCloserTest, ALockedTabAsksBeforeClosingUntilToldNotTo) {
  start({"a", "b"});
  activate(1);
  action("actOther_LockCurrentTab")->trigger();
  ASSERT_EQ(strip(), "a [*b]");

  QString message;
  // Answering No with the check box clear leaves the tab open and the question switched on.
  answerAskBox(false, false, &message);
  action("actFile_CloseCurPage")->trigger();
  // The box shows the tab's title, its URL, a blank line, and then the question.
  EXPECT_EQ(message, "Page b\n" + url("b") +
                         "\n\nThis tab is locked, Are you sure you want to close this tab?");
  EXPECT_EQ(strip(), "a [*b]");
  EXPECT_TRUE(options.ConfirmCloseLock);

  // Yes with the check box ticked closes "b", leaves "a" as the active and only tab, and clears
  // ConfirmCloseLock.
  answerAskBox(true, true);
  action("actFile_CloseCurPage2")->trigger(); // Ctrl+F4 does the same
  EXPECT_EQ(strip(), "[a]");
  EXPECT_FALSE(options.ConfirmCloseLock);
}

TEST_F(TabCloserTest, CloseAllVariantsKeepWhatTheyPromise) {
  start({"a", "b", "c", "d"});
  // Tab "b" is locked and "c" is active, so the Keep Current case also has to close a locked tab.
  window->tabs().setLocked(1, true);
  activate(2);

  // Keep Current always asks, in a plain message box, and takes locked tabs.
  answerMessageBox(QMessageBox::No);
  action("actFile_CloseAll_KeepCurrent")->trigger();
  EXPECT_EQ(strip(), "a *b [c] d");
  // Yes closes a, the locked b and d, and leaves only c.
  answerMessageBox(QMessageBox::Yes);
  action("actFile_CloseAll_KeepCurrent")->trigger();
  EXPECT_EQ(strip(), "[c]");

  // Undo Close All brings them back newest first, beside the current tab.
  action("actEdit_UnDoCloseAll")->trigger();
  // The reopened pages load again, so the test waits for all four to finish.
  ASSERT_TRUE(WaitUntil([&] { return complete(4); }));
  EXPECT_EQ(strip(), "[c] a b d");

  // Except the Locked; its box's "Don't ask me again" switches the question off.
  window->tabs().setLocked(2, true);
  answerAskBox(true, true);
  action("actFile_CloseAll_ExceptLocked")->trigger();
  EXPECT_EQ(strip(), "[*b]");
  EXPECT_FALSE(options.ConfirmCloseAll);

  // All, now without a question: one blank tab remains.
  action("actFile_CloseAll_All")->trigger();
  ASSERT_EQ(window->tabs().PageList().size(), 1);
  // The remaining tab can still be loading after the close, so the test waits until it is blank.
  EXPECT_TRUE(WaitUntil([&] { return TabManager::IsBlankPage(window->tabs().viewAt(0)); }));
}

TEST_F(TabCloserTest, UndoCloseListShowsNewestFirstAndTakesTheOlderDuplicate) {
  start({"a", "b", "a", "c"});
  auto *edit = window->findChild<QMenu *>("pmEdit");
  ASSERT_NE(edit, nullptr);
  // Index 1 on the menu bar means Edit comes straight after File.
  EXPECT_EQ(window->menuBar()->actions().indexOf(edit->menuAction()), 1); // after File
  const QList<QAction *> undo = {action("actEdit_UnDoClose"), action("actEdit_UnDoCloseAll"),
                                 action("actEdit_UnDoCloseList"),
                                 action("actEdit_UnDoCloseList_Clear")};
  // Emitting aboutToShow runs the menu's update code without opening it; with nothing closed yet,
  // all four undo actions are disabled.
  emit edit->aboutToShow();
  for (QAction *a : undo)
    EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();

  // Closing index 0 three times closes a, b, a and leaves c.
  for (int i = 0; i < 3; ++i)
    window->tabs().ClosePage(0); // a, b, a: one duplicate
  emit edit->aboutToShow();
  for (QAction *a : undo)
    EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();

  QMenu *list = action("actEdit_UnDoCloseList")->menu();
  emit list->aboutToShow();
  QStringList items;
  for (QAction *a : list->actions())
    if (a->isVisible())
      items << (a->isSeparator() ? "-" : a->text());
  // The numbers count down from the newest close (3) to the oldest (1).
  EXPECT_EQ(items,
            QStringList({"&Clear Undo List", "-", "3.   Page a", "2.   Page b", "1.   Page a"}));
  // The list's height is capped at least 100 pixels below the screen height.
  EXPECT_LE(list->maximumHeight(), list->screen()->geometry().height() - 100);

  // The newest item, but the older entry of that address goes.
  list->actions().at(2)->trigger();
  ASSERT_TRUE(WaitUntil([&] { return complete(2); }));
  EXPECT_EQ(window->tabs().undoList().entries().size(), 2);
  EXPECT_EQ(window->tabs().undoList().entries().at(0).Title, "Page b");

  emit list->aboutToShow();
  items.clear();
  for (QAction *a : list->actions())
    if (a->isVisible() && !a->isSeparator())
      items << a->text();
  EXPECT_EQ(items, QStringList({"&Clear Undo List", "2.   Page a", "1.   Page b"}));

  // Clearing the list asks first, in a plain message box.
  answerMessageBox(QMessageBox::Yes);
  action("actEdit_UnDoCloseList_Clear")->trigger();
  EXPECT_TRUE(window->tabs().undoList().isEmpty());
  EXPECT_FALSE(action("actEdit_UnDoClose")->isEnabled());
}
