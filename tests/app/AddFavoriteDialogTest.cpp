// Our add-to-favorites dialog, alone and as the page's external AddFavorite.
#include "folders/AddFavoriteDialog.h"
#include "ModalDriver.h"
#include "PageScript.h"
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "Wait.h"
#include "folders/InternetShortcut.h"
#include "settings/AppPaths.h"
#include "settings/TovOptions.h"
#include "system/TovSecurity.h"
#include "tabs/PageEventHandlers.h"
#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <gtest/gtest.h>

// Creating News/World also creates News, so the folder box lists three entries, each as a path
// under Favorites, and the colon in the title "Report: today" is proposed as an underscore.
TEST(AddFavoriteDialog, WritesAShortcutInTheChosenFolder) {
  TestEnv env;
  InitAppPaths(QString());
  const QString fav = InternetShortcut::FavoritesFolder();
  QDir().mkpath(fav + "News/World");

  AddFavoriteDialog dlg("http://a.test/?x=1", "Report: today");
  EXPECT_EQ(dlg.nameEdit()->text(), "Report_ today");
  QStringList folders;
  for (int i = 0; i < dlg.folderBox()->count(); ++i)
    folders << dlg.folderBox()->itemText(i);
  EXPECT_EQ(folders, QStringList({"Favorites", "Favorites/News", "Favorites/News/World"}));

  // Index 2 is "Favorites/News/World" in the list checked just above.
  dlg.folderBox()->setCurrentIndex(2);
  dlg.nameEdit()->setText("Today's report");
  dlg.accept();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.savedPath(), fav + "News/World/Today's report.url");
  // The shortcut is one [InternetShortcut] section holding only the URL line, with CR LF line
  // endings.
  EXPECT_EQ(TestEnv::readFile(dlg.savedPath()), "[InternetShortcut]\r\nURL=http://a.test/?x=1\r\n");

  // The same name again keeps the first favorite.
  AddFavoriteDialog again("http://b.test/", "Today's report");
  again.folderBox()->setCurrentIndex(2);
  again.accept();
  // Saving the same name in the same folder adds "(1)" before ".url" instead of overwriting, which
  // the next line confirms by reading the first file's address back.
  EXPECT_EQ(again.savedPath(), fav + "News/World/Today's report(1).url");
  EXPECT_EQ(InternetShortcut::ReadUrl(dlg.savedPath()), "http://a.test/?x=1");
}

TEST(AddFavoriteDialog, CancelWritesNothingAndAnEmptyAddressAsksNothing) {
  TestEnv env;
  InitAppPaths(QString());
  // No WhenModal handler is set yet, so this call is expected to return false without showing a
  // dialog.
  EXPECT_FALSE(AddFavoriteDialog::AddFavorite(nullptr, "", "Title"));

  // The handler rejects the next AddFavoriteDialog shown modally; AddFavorite then returns false
  // and the favorites folder stays free of files.
  WhenModal<AddFavoriteDialog>([](AddFavoriteDialog *d) { d->reject(); });
  EXPECT_FALSE(AddFavoriteDialog::AddFavorite(nullptr, "http://a.test/", "A"));
  EXPECT_TRUE(QDir(InternetShortcut::FavoritesFolder()).entryList(QDir::Files).isEmpty());

  // A title of nothing proposes a blank, which is no name yet.
  AddFavoriteDialog blank("http://a.test/", "");
  // Accepting with an empty name leaves the result Rejected and no saved path.
  blank.accept();
  EXPECT_EQ(blank.result(), QDialog::Rejected);
  EXPECT_TRUE(blank.savedPath().isEmpty());
}

TEST(AddFavoriteDialog, APageScriptAddsItselfToTheFavorites) {
  TestEnv env;
  InitAppPaths(QString());
  TestHttpServer server;
  ASSERT_TRUE(server.start());
  server.setPage("/me", "<html><head><title>Me</title></head></html>");
  TovOptions options;
  QTabWidget pgc;
  pgc.show();
  TabManager tabs(&pgc, options);
  TovSecurity security;
  PageEventHandlers handlers(tabs, nullptr, security, options);

  TovWebBrowser *v = tabs.OpenUrl(server.url("/me").toString(), true, false);
  ASSERT_TRUE(WaitUntil([&] { return TabManager::IsPageComplete(v); }));
  // The proposed name comes from the script's second argument, not from the page title "Me".
  WhenModal<AddFavoriteDialog>([](AddFavoriteDialog *d) {
    EXPECT_EQ(d->nameEdit()->text(), "My page");
    d->accept();
  });
  RunInPage(*v, "external.AddFavorite(location.href, 'My page')");
  const QString path = InternetShortcut::FavoritesFolder() + "My page.url";
  // The file is polled for rather than checked at once, because the script call reaches the dialog
  // through the page and the event loop.
  ASSERT_TRUE(WaitUntil([&] { return QFile::exists(path); }));
  EXPECT_EQ(InternetShortcut::ReadUrl(path), server.url("/me").toString());
}
