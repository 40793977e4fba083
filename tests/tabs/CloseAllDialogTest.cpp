// The list of tabs to close: its rows, sorting, pop-up menu, column widths
// and what Ok closes, over real pages.
#include "ModalDriver.h"
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "Wait.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "tabs/TFrmCloseAll.h"
#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
class CloseAllDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    InitAppPaths(QString());
    // The sort order is kept from one dialog to the next for as long as the program runs, so it is
    // reset here; otherwise a column sorted in one test would change the row order the next test
    // expects.
    TFrmCloseAll::resetSortOrder();
    ASSERT_TRUE(server.start());
    // Titles and addresses sort in different orders.
    const char *pages[][2] = {{"/3", "beta"}, {"/1", "gamma"}, {"/2", "alpha"}};
    for (const auto &p : pages)
      server.setPage(p[0], QByteArray("<title>") + p[1] + "</title>");
    // With CreateBeside off, the tests expect the tabs in opening order: beta (/3), gamma (/1),
    // alpha (/2).
    options.CreateBeside = false;
    pgc.resize(800, 600);
    pgc.show();
    for (const auto &p : pages)
      tabs.OpenUrl(url(p[0]), false, false);
    // Every page title served here has at most five letters, so a longer title means that page's
    // own title has not come in yet.
    ASSERT_TRUE(WaitUntil([&] {
      for (const TWBList *page : tabs.PageList())
        if (!TabManager::IsPageComplete(page->WebView) || page->WebView->Title().size() > 5)
          return false;
      return true;
    }));
  }
  QString url(const QString &path) const { return server.url(path).toString(); }

  // Reads column c of each row in the order the dialog shows them, so it reflects the current
  // sort.
  static QStringList column(const TFrmCloseAll &d, int c) {
    QStringList out;
    for (int i = 0; i < d.lvAllPage->topLevelItemCount(); ++i)
      out << d.lvAllPage->topLevelItem(i)->text(c);
    return out;
  }
  // Column 0 holds both the title and the check box of each row.
  static QList<bool> checks(const TFrmCloseAll &d) {
    QList<bool> out;
    for (int i = 0; i < d.lvAllPage->topLevelItemCount(); ++i)
      out << (d.lvAllPage->topLevelItem(i)->checkState(0) == Qt::Checked);
    return out;
  }
  QStringList titles() const {
    QStringList out;
    for (const TWBList *page : tabs.PageList())
      out << page->WebView->Title();
    return out;
  }

  TestEnv env;
  TestHttpServer server;
  TovOptions options;
  QTabWidget pgc;
  // Declared after pgc and options, so both already exist when the manager is built from them;
  // members are destroyed in reverse order, so the manager goes before the tab widget.
  TabManager tabs{&pgc, options};
};
} // namespace

TEST_F(CloseAllDialogTest, OneCheckedRowPerTabSortedByTheHeaderClicked) {
  // The second argument is a test on addresses; it is false only for /1, and the checks below
  // expect that row (gamma, row 1 in tab order) to be drawn in the palette's Dark colour and row 0
  // not.
  TFrmCloseAll d(tabs, [&](const QString &u) { return u != url("/1"); });
  EXPECT_EQ(d.windowTitle(), "Select the tabs you want to close");
  EXPECT_EQ(d.size(), QSize(492, 282));
  EXPECT_EQ(column(d, 0), QStringList({"beta", "gamma", "alpha"})); // tab order
  EXPECT_EQ(column(d, 1), QStringList({url("/3"), url("/1"), url("/2")}));
  EXPECT_EQ(checks(d), QList<bool>({true, true, true}));
  // The page that cannot be shown offline is grey.
  EXPECT_EQ(d.lvAllPage->topLevelItem(1)->foreground(0).color(), d.palette().color(QPalette::Dark));
  EXPECT_NE(d.lvAllPage->topLevelItem(0)->foreground(0).color(), d.palette().color(QPalette::Dark));

  // Sorting by address orders /1, /2, /3, which puts gamma, alpha, beta first to last.
  d.sortByColumn(1);
  EXPECT_EQ(column(d, 0), QStringList({"gamma", "alpha", "beta"}));
  d.sortByColumn(1); // the same column again: reversed
  EXPECT_EQ(column(d, 0), QStringList({"beta", "alpha", "gamma"}));
  // A different column starts ascending again instead of keeping the reversed direction left by
  // column 1.
  d.sortByColumn(0);
  EXPECT_EQ(column(d, 0), QStringList({"alpha", "beta", "gamma"}));

  // The order is kept for the next time, for as long as the program runs.
  TFrmCloseAll again(tabs);
  EXPECT_EQ(column(again, 0), QStringList({"alpha", "beta", "gamma"}));
}

TEST_F(CloseAllDialogTest, PopupMenuSetsChecksAndCopiesTheSelectedRow) {
  TFrmCloseAll d(tabs);
  QAction *copyUrl = d.pmList->findChild<QAction *>("pmiCopyUrl");
  QAction *copyTitle = d.pmList->findChild<QAction *>("pmiCopyCaption");
  ASSERT_TRUE(copyUrl && copyTitle);
  // Emitting aboutToShow runs the menu's enabling step without opening the menu; with no current
  // row, both copy actions stay off.
  emit d.pmList->aboutToShow();
  EXPECT_FALSE(copyUrl->isEnabled());
  EXPECT_FALSE(copyTitle->isEnabled());

  d.deselectAll();
  EXPECT_EQ(checks(d), QList<bool>({false, false, false}));
  d.lvAllPage->topLevelItem(1)->setCheckState(0, Qt::Checked);
  // Each check flips: false, true, false becomes true, false, true.
  d.invertSelection();
  EXPECT_EQ(checks(d), QList<bool>({true, false, true}));
  d.selectAll();
  EXPECT_EQ(checks(d), QList<bool>({true, true, true}));

  // Row 2 in tab order is alpha at /2, so both copies come from that row.
  d.lvAllPage->setCurrentItem(d.lvAllPage->topLevelItem(2));
  emit d.pmList->aboutToShow();
  ASSERT_TRUE(copyUrl->isEnabled());
  copyUrl->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), url("/2"));
  copyTitle->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "alpha");
}

TEST_F(CloseAllDialogTest, ColumnWidthsComeFromBrowserIniAndGoBackOnClose) {
  {
    TFrmCloseAll d(tabs);
    // With no stored widths, the defaults are 150 and 300.
    EXPECT_EQ(d.lvAllPage->columnWidth(0), 150);
    EXPECT_EQ(d.lvAllPage->columnWidth(1), 300);
    d.lvAllPage->setColumnWidth(0, 120);
    d.lvAllPage->setColumnWidth(1, 333);
    // Closing with Cancel still writes the widths: the ini read below holds 120 and 333, so saving
    // them does not wait for Ok.
    d.reject();
  }
  const IniFile ini(IniPath());
  EXPECT_EQ(ini.readInteger("CloseAll", "Columns0", 0), 120);
  EXPECT_EQ(ini.readInteger("CloseAll", "Columns1", 0), 333);
  {
    TFrmCloseAll d(tabs);
    EXPECT_EQ(d.lvAllPage->columnWidth(0), 120);
    EXPECT_EQ(d.lvAllPage->columnWidth(1), 333);
  }
  // A width nobody could see is no choice: the default instead.
  TestEnv::writeFile(IniPath(), "[CloseAll]\nColumns0=-5\nColumns1=wide\n");
  TFrmCloseAll d(tabs);
  EXPECT_EQ(d.lvAllPage->columnWidth(0), 150);
  EXPECT_EQ(d.lvAllPage->columnWidth(1), 300);
}

TEST_F(CloseAllDialogTest, OkClosesExactlyTheCheckedPagesWhateverTheSortOrder) {
  TFrmCloseAll d(tabs);
  d.show();
  // After sorting, row 1 is alpha, so only gamma and beta stay checked.
  d.sortByColumn(1); // by address: gamma (/1), alpha (/2), beta (/3)
  d.lvAllPage->topLevelItem(1)->setCheckState(0, Qt::Unchecked); // keep alpha

  // Enter is Ok; No keeps the dialog and every tab.
  d.lvAllPage->setFocus();
  // The answer is set up before the key press, because the confirmation box appears during that
  // press.
  WhenModal<QMessageBox>([](QMessageBox *box) {
    EXPECT_EQ(box->text(), "Are you sure you want to close selected tabs?");
    box->button(QMessageBox::No)->click();
  });
  QTest::keyClick(d.lvAllPage, Qt::Key_Return);
  // Waits up to 3000 ms for the box to go away before checking that nothing closed.
  EXPECT_TRUE(WaitUntil([&] { return !QApplication::activeModalWidget(); }, 3000));
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(tabs.PageList().size(), 3);

  WhenModal<QMessageBox>([](QMessageBox *box) { box->button(QMessageBox::Yes)->click(); });
  // Yes closes the two checked tabs, gamma and beta, and the dialog ends as accepted.
  d.btnOk->click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(titles(), QStringList({"alpha"}));
  // One entry for each tab closed.
  EXPECT_EQ(tabs.undoList().size(), 2);
}
