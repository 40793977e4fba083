// Favorites to and from the bookmark file of other browsers: folders and
// addresses survive the trip in both directions.
#include "folders/BookmarkHtml.h"
#include "folders/FolderPaths.h"
#include "folders/InternetShortcut.h"
#include "settings/AppPaths.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QDirIterator>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Every shortcut under `folder` as "relative/path.url -> address", sorted.
QStringList shortcuts(const QString &folder) {
  // The list is sorted so that the order in which the directory walk finds files does not matter.
  QStringList out;
  QDirIterator it(folder, {"*.url"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    out << QDir(folder).relativeFilePath(path) + " -> " + InternetShortcut::ReadUrl(path);
  }
  out.sort();
  return out;
}

// Fixture files are read from the source tree, found through KOVRA_TEST_SOURCE_DIR.
QString fixture(const char *name) {
  return QString(KOVRA_TEST_SOURCE_DIR) + "/fixtures/" + name;
}

// The expected names show some title characters written as "_". Two shortcuts named Issues in one
// folder are told apart by "(1)".
TEST(BookmarkHtml, ImportKeepsFoldersAndAddressesOfOtherBrowsersFiles) {
  const struct {
    const char *file;
    QStringList expected;
  } cases[] = {
      {"bookmarks-menu-style.html",
       {"Daily News.url -> https://news.example.com/",
        "Links/Mail.url -> https://mail.example.net/inbox",
        "Other Bookmarks/Wiki – Main Page.url -> http://wiki.example.edu/Main_Page",
        "Recipes/Bread & Butter.url -> https://cooking.example.org/bread?x=1&y=2",
        "Recipes/Desserts/Cake_ the _best_ one.url -> https://cooking.example.org/cake"}},
      {"bookmarks-bar-style.html",
       {"Links/Guide.url -> https://docs.example.com/guide",
        "Links/Work/Issues(1).url -> https://tracker.example.com/board",
        "Links/Work/Issues.url -> https://tracker.example.com/issues?q=open&sort=new",
        "Other bookmarks/Shop _ Cart.url -> https://shop.example.com/cart"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.file);
    // Each case gets a new TestEnv and reinitialised paths, so the favorites folder holds only
    // this import.
    TestEnv env;
    InitAppPaths(QString());
    int written = 0;
    ASSERT_TRUE(BookmarkHtml::ImportFavorites(fixture(c.file), GetFavoritesPath(), &written));
    EXPECT_EQ(shortcuts(GetFavoritesPath()), c.expected);
    // The count reported by the import equals the number of shortcuts found on disk.
    EXPECT_EQ(written, c.expected.size());
  }
}

TEST(BookmarkHtml, ExportedFavoritesComeBackAsTheyWere) {
  TestEnv env;
  InitAppPaths(QString());
  ASSERT_TRUE(
      BookmarkHtml::ImportFavorites(fixture("bookmarks-menu-style.html"), GetFavoritesPath()));
  const QStringList before = shortcuts(GetFavoritesPath());
  const QString file = env.path("out.html");
  ASSERT_TRUE(BookmarkHtml::ExportFavorites(GetFavoritesPath(), file));
  const QString html = QString::fromUtf8(TestEnv::readFile(file));
  // Other browsers find the tool bar's folder by its mark, and read titles
  // and addresses escaped.
  EXPECT_TRUE(html.startsWith("<!DOCTYPE NETSCAPE-Bookmark-file-1>"));
  EXPECT_TRUE(html.contains("<DT><H3 PERSONAL_TOOLBAR_FOLDER=\"true\">Links</H3>"));
  EXPECT_TRUE(html.contains(
      "<DT><A HREF=\"https://cooking.example.org/bread?x=1&amp;y=2\">Bread &amp; Butter</A>"));

  // The file is imported into a separate folder, so the comparison is made with the first import
  // rather than with files already there.
  const QString again = env.path("again");
  ASSERT_TRUE(BookmarkHtml::ImportFavorites(file, again));
  EXPECT_EQ(shortcuts(again), before);
}

// A page with links but no bookmark list is refused, and so is a missing file. Neither writes a
// shortcut.
TEST(BookmarkHtml, AFileWithoutABookmarkListIsRefused) {
  TestEnv env;
  InitAppPaths(QString());
  const QString file = env.path("page.html");
  TestEnv::writeFile(file, "<html><body><a href='http://x.example/'>x</a></body></html>");
  EXPECT_FALSE(BookmarkHtml::ImportFavorites(file, GetFavoritesPath()));
  EXPECT_FALSE(BookmarkHtml::ImportFavorites(env.path("missing.html"), GetFavoritesPath()));
  EXPECT_TRUE(shortcuts(GetFavoritesPath()).isEmpty());
}

// Every node adds one level, so a link alone has depth 1 and a folder holding only a link has
// depth 2.
int depthOf(const QList<BookmarkHtml::Node> &nodes) {
  int deepest = 0;
  for (const BookmarkHtml::Node &n : nodes)
    deepest = std::max(deepest, 1 + depthOf(n.children));
  return deepest;
}

// Folders are flattened into their links, depth first, in document order.
QStringList titlesOf(const QList<BookmarkHtml::Node> &nodes) {
  QStringList out;
  for (const BookmarkHtml::Node &n : nodes)
    out << (n.isFolder() ? titlesOf(n.children) : QStringList{n.title + " -> " + n.url});
  return out;
}

// Found by fuzzing: endless nesting overflowed the stack of every walk of the
// tree, and end tags left out made each title a search to the end of the file.
TEST(BookmarkHtml, BrokenFilesKeepTheirBookmarksAndReadInTime) {
  // An expected depth of 65 is 64 folder levels plus the link, so nesting beyond that is cut off
  // while the link is kept.
  const QString deep =
      QString("<DL>").repeated(100000) + "<DT><A HREF=\"http://deep.example/\">deep</A>";
  // Only the last of the 2000 links is closed, which is why the first is titled by its address and
  // the last by "a".
  const QString unclosed =
      "<DL>" + QString("<DT><A HREF=\"http://a.example/\">a").repeated(2000) + "</A>";
  const struct {
    const char *name;
    QString html;
    int depth;
    qsizetype count;
    QString first;
    QString last;
  } cases[] = {
      {"lists nested 100000 deep", deep, 65, 1, "deep -> http://deep.example/",
       "deep -> http://deep.example/"},
      // An unclosed link is titled by its address; the closed one keeps its title.
      {"2000 links without end tags", unclosed, 1, 2000, "http://a.example/ -> http://a.example/",
       "a -> http://a.example/"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const QList<BookmarkHtml::Node> top = BookmarkHtml::Parse(c.html);
    EXPECT_EQ(depthOf(top), c.depth);
    const QStringList titles = titlesOf(top);
    ASSERT_EQ(titles.size(), c.count);
    EXPECT_EQ(titles.first(), c.first);
    EXPECT_EQ(titles.last(), c.last);
    // Writing the tree and parsing it again gives the same links.
    EXPECT_EQ(titlesOf(BookmarkHtml::Parse(BookmarkHtml::Write(top))), titles);
  }
}

} // namespace
