// What picking a favorite or a history item does, as a table.
#include "folders/FavoriteOpenRules.h"
#include "TestEnv.h"
#include "folders/ShortcutTarget.h"

#include <gtest/gtest.h>

using D = OpenDecision;

// Each row holds a favorite file (path, whether it exists, the target read from it), the new-tab
// option, Shift, and the decision expected. An empty decision means nothing is opened.
TEST(FavoriteOpenRules, OneFavorite) {
  const struct {
    const char *path;
    bool exists;
    const char *target;
    bool newTab, shift;
    D expected;
  } cases[] = {
      {"/f/a.url", false, "http://a/", false, false, {}},
      {"/f/a.url", true, "http://a/", false, false, {D::CurrentTab, "http://a/"}},
      {"/f/a.url", true, "http://a/", false, true, {D::NewTab, "http://a/"}},
      {"/f/a.url", true, "http://a/", true, false, {D::NewTab, "http://a/"}},
      {"/f/a.url", true, "http://a/", true, true, {D::CurrentTab, "http://a/"}},
      {"/f/js.url", true, "JavaScript:alert(1)", true, false, {D::Script, "JavaScript:alert(1)"}},
      {"/f/m.url", true, "MAILTO:me@x.test", false, false, {D::Shell, "MAILTO:me@x.test"}},
      {"/f/e.url", true, "", false, false, {D::CurrentTab, "/f/e.url"}},
      {"/f/prog.lnk", true, "C:\\bin\\prog.exe", false, false, {D::Shell, "/f/prog.lnk"}},
      {"/f/page.lnk", true, "C:\\pages\\a.HTM", false, false, {D::CurrentTab, "C:\\pages\\a.HTM"}},
      {"/f/broken.lnk", true, "", false, false, {D::Shell, "/f/broken.lnk"}},
      {"/f/doc.pdf", true, "", false, true, {D::Shell, "/f/doc.pdf"}},
      {"/f/pic.PNG", true, "", false, true, {D::NewTab, "/f/pic.PNG"}},
      {"/f/site.desktop", true, "https://d/", false, false, {D::CurrentTab, "https://d/"}},
      {"/f/app.desktop", true, "/usr/bin/gimp", false, false, {D::Shell, "/f/app.desktop"}},
  };
  // Shift reverses the new-tab option in both directions. A javascript target gives Script in any
  // case, and mailto goes to the shell. An empty target opens the .url file itself. A .lnk to a
  // program goes to the shell by its own path, while one to an HTML page opens that page. A PDF
  // goes to the shell despite Shift, while a PNG follows Shift into a new tab. A desktop entry
  // opens a web address but hands a program to the shell.
  for (const auto &c : cases) {
    const FavoriteFile file{c.path, c.exists, c.target};
    EXPECT_EQ(DecideFavoriteOpen(file, c.newTab, c.shift), c.expected) << c.path << " " << c.target;
  }
}

// In the open-all list, web targets and browsable files are appended, script targets give an empty
// decision and are skipped, and mail and program shortcuts go to the shell one by one. A missing
// file gives an empty decision.
TEST(FavoriteOpenRules, OpenAllSkipsScriptsAndSendsTheRestToTheShellOrTheList) {
  const struct {
    const char *path;
    const char *target;
    D expected;
  } cases[] = {
      {"/f/a.url", "http://a/", {D::Append, "http://a/"}},
      {"/f/js.url", "javascript:void(0)", {}},
      {"/f/m.url", "mailto:me@x.test", {D::Shell, "mailto:me@x.test"}},
      {"/f/prog.lnk", "/usr/bin/prog", {D::Shell, "/f/prog.lnk"}},
      {"/f/page.htm", "", {D::Append, "/f/page.htm"}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(DecideFavoriteInList({c.path, true, c.target}), c.expected) << c.path;
  EXPECT_EQ(DecideFavoriteInList({"/f/gone.url", false, ""}), D());
}

// A history item is only an address. An empty one opens nothing. A file address goes to the shell
// unless it names a browsable page, with the scheme matched in any case. inList turns a browsable
// address into Append, and new tab and Shift combine as for favorites.
TEST(FavoriteOpenRules, HistoryItems) {
  const struct {
    const char *url;
    bool newTab, shift, inList;
    D expected;
  } cases[] = {
      {"", false, false, false, {}},
      {"file:///home/u/doc.pdf", false, false, false, {D::Shell, "file:///home/u/doc.pdf"}},
      {"FILE:///home/u/page.htm", false, false, false, {D::CurrentTab, "FILE:///home/u/page.htm"}},
      {"file:///home/u/page.htm", false, false, true, {D::Append, "file:///home/u/page.htm"}},
      {"mailto:me@x.test", false, false, false, {D::Shell, "mailto:me@x.test"}},
      {"http://a/", true, false, false, {D::NewTab, "http://a/"}},
      {"http://a/", true, true, false, {D::CurrentTab, "http://a/"}},
      {"http://a/", false, false, true, {D::Append, "http://a/"}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(DecideHistoryOpen(c.url, c.newTab, c.shift, c.inList), c.expected) << c.url;
}

// Browsable means one of the listed extensions, in any case, on the last part of the path. A
// folder named like a page, or an extension followed by another, does not count, and neither does
// SVG.
TEST(FavoriteOpenRules, BrowsableFilesAndShortcutFilesReadFromDisk) {
  for (const char *yes : {"a.htm", "A.HTML", "x.shtml", "x.mht", "x.xml", "x.xsl", "x.jpg",
                          "x.jpeg", "x.gif", "x.art", "/d.png/x.png"})
    EXPECT_TRUE(IsBrowsableFile(yes)) << yes;
  for (const char *no : {"", "htm", "x.pdf", "x.html.exe", "/d.htm/readme", "x.svg"})
    EXPECT_FALSE(IsBrowsableFile(no)) << no;

  // ReadFavoriteFile takes the target from the URL key of both an Internet shortcut and a Link
  // desktop entry. A missing file comes back with exists false.
  TestEnv env;
  TestEnv::writeFile(env.path("s.url"), "[InternetShortcut]\nURL=javascript:go()\n");
  TestEnv::writeFile(env.path("d.desktop"), "[Desktop Entry]\nType=Link\nURL=https://d.test/\n");
  EXPECT_EQ(ReadFavoriteFile(env.path("s.url")).target, "javascript:go()");
  EXPECT_EQ(ReadFavoriteFile(env.path("d.desktop")).target, "https://d.test/");
  EXPECT_FALSE(ReadFavoriteFile(env.path("none.url")).exists);
}
