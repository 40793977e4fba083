// The icon left of an address: special folders, files by type, folders, web
// pages.
#include "navigation/UrlIcon.h"

#include "TestEnv.h"
#include "settings/AppPaths.h"

#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>

// A name matches only when it equals a known folder name apart from ASCII case, so a trailing
// space, a missing space or a URL gives -1; "我的电脑" gives 17 as "MY COMPUTER" does.
TEST(UrlIcon, SpecialFolderNamesIgnoreTheCaseOfAsciiLettersOnly) {
  struct Case {
    QString text;
    int expected;
  } cases[] = {
      {"MY COMPUTER", 17},     {"My Computer", 17},       {"我的电脑", 17},   {"Desktop", 0},
      {"desktop", 0},          {"Desktop Directory", 16}, {"favorites", 6},   {"AppData", 26},
      {"RECENT", 8},           {"Desktop ", -1},          {"MYCOMPUTER", -1}, {"", -1},
      {"http://desktop/", -1},
  };
  for (const Case &c : cases)
    EXPECT_EQ(UrlIcon::SpecialFolderNumber(c.text), c.expected) << c.text.toStdString();
}

TEST(UrlIcon, ClassifyFollowsTheRulesInOrder) {
  TestEnv env;
  // App paths are set up before SpecialFolderPath(6) is compared with AppPath() below.
  InitAppPaths(QString());
  const QString dir = env.path("things");
  QDir().mkpath(dir);
  TestEnv::writeFile(dir + "/notes.txt", "text");
  TestEnv::writeFile(dir + "/page.html", "<p>");
  using K = UrlIconKind;
  struct Case {
    QString text;
    UrlIconKind expected;
  } cases[] = {
      {"MY COMPUTER", {K::SpecialFolder, 17, {}}},
      {"我的电脑", {K::SpecialFolder, 17, {}}},
      {"DeskTop", {K::SpecialFolder, 0, {}}},
      {"Favorites", {K::SpecialFolder, 6, {}}},
      // Folders this desktop does not have fall through to the other rules.
      {"Control Panel", {K::WebPage, -1, {}}},
      {"file:///nowhere/report.txt", {K::File, -1, "text/plain"}},
      {"FILE://nowhere/page.htm", {K::File, -1, "text/html"}},
      {dir + "/notes.txt", {K::File, -1, "text/plain"}},
      {dir, {K::Folder, -1, {}}},
      {dir + "/missing.txt", {K::WebPage, -1, {}}},
      // A relative name is an address to the engine, whatever lies in the
      // working folder.
      {"notes.txt", {K::WebPage, -1, {}}},
      {"http://www.example/", {K::WebPage, -1, {}}},
      {"", {K::WebPage, -1, {}}},
  };
  for (const Case &c : cases) {
    const UrlIconKind k = UrlIcon::Classify(c.text);
    EXPECT_EQ(k.kind, c.expected.kind) << c.text.toStdString();
    EXPECT_EQ(k.folder, c.expected.folder) << c.text.toStdString();
    EXPECT_EQ(k.mimeType, c.expected.mimeType) << c.text.toStdString();
  }
  EXPECT_EQ(UrlIcon::SpecialFolderPath(6), AppPath() + "Favorites");
  EXPECT_EQ(UrlIcon::SpecialFolderPath(0),
            QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
  // Numbers without a location on this desktop yield an empty string.
  for (int folder : {3, 4, 9, 18, 19, 27})
    EXPECT_TRUE(UrlIcon::SpecialFolderPath(folder).isEmpty()) << folder;
}

// There is one case per kind: two special folders, a file, the temp folder as a folder, and a bare
// word as a web page.
TEST(UrlIcon, EveryKindHasAnIcon) {
  for (const QString &text : {QString("MY COMPUTER"), QString("Desktop"),
                              QString("file:///x/a.txt"), QDir::tempPath(), QString("w")})
    EXPECT_FALSE(UrlIcon::For(text).isNull()) << text.toStdString();
}
