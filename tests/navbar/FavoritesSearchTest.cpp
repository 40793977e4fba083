// Searching the favorites folder: titles, addresses, and which folders the
// walk enters.
#include "navbar/FavoritesSearch.h"
#include "TestEnv.h"
#include "folders/InternetShortcut.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>

namespace {
// The tree holds plain shortcuts, one in a subfolder, one in a read-only folder, one in a hidden
// folder, a text file, a top-level dot file and a .desktop link.
class FavoritesSearchTest : public testing::Test {
protected:
  TestEnv env;
  QString root = env.path("Favorites");

  void SetUp() override {
    QDir().mkpath(root);
    shortcut("Kovra News.url", "https://news.example/daily");
    shortcut("Kovra Weather.url", "https://weather.example/");
    shortcut("Cooking/Bread and Kovra.url", "https://bread.example/kovra-news");
    shortcut("Locked/Kovra News Archive.url", "https://archive.example/");
    shortcut(".hidden/Kovra News Hidden.url", "https://hidden.example/");
    TestEnv::writeFile(root + "/Kovra notes.txt", "no address here");
    // This dot file is written by hand with CRLF line ends; the test expects it found, though a
    // hidden folder is not entered.
    TestEnv::writeFile(root + "/.Kovra News dot.url",
                       "[InternetShortcut]\r\nURL=https://dot.example/\r\n");
    TestEnv::writeFile(root + "/Kovra Link.desktop",
                       "[Desktop Entry]\nType=Link\nName=x\nURL=https://desk.example/\n");
    // Locked keeps only owner read and execute; TearDown gives write back so the temporary tree
    // can be removed.
    QFile::setPermissions(root + "/Locked", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  }
  void TearDown() override {
    QFile::setPermissions(root + "/Locked",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  // A failing ASSERT here returns only from this helper, so SetUp carries on with the remaining
  // files.
  void shortcut(const QString &rel, const QString &url) {
    QDir().mkpath(QFileInfo(root + '/' + rel).absolutePath());
    ASSERT_TRUE(InternetShortcut::Write(root + '/' + rel, url));
  }
  // Sorting removes any dependence on the order in which the walk meets the files.
  QStringList titles(const QStringList &terms, bool inUrl) {
    QStringList out;
    for (const auto &hit : FavoritesSearch::Find(root, terms, inUrl))
      out << hit.title;
    std::sort(out.begin(), out.end());
    return out;
  }
};
} // namespace

TEST_F(FavoritesSearchTest, BothWordsInTheTitleOrTheTitleAndAddress) {
  // Title only: the bread shortcut has "kovra" in its title but "news" only
  // in its address; the read-only and hidden folders are not entered.
  EXPECT_EQ(titles({"kovra", "news"}, false), QStringList({".Kovra News dot", "Kovra News"}));
  // With addresses included, each term may match either the title or the address: "kovra" is in
  // the bread title and "news" is in its address.
  EXPECT_EQ(titles({"kovra", "news"}, true),
            QStringList({".Kovra News dot", "Bread and Kovra", "Kovra News"}));
}

TEST_F(FavoritesSearchTest, EntriesWithoutAnAddressNeverMatch) {
  // The text file has no address, so it never matches although its name holds both words;
  // "cooking" is only a folder name, never a title.
  EXPECT_EQ(titles({"kovra", "notes"}, false), QStringList());
  EXPECT_EQ(titles({"cooking"}, true), QStringList());
  // A .desktop link is read through its URL= line, and its title is the file's base name.
  EXPECT_EQ(titles({"desk.example"}, true), QStringList({"Kovra Link"}));
}

TEST_F(FavoritesSearchTest, AHitCarriesItsAddressAndPath) {
  const QList<FavoritesSearch::Hit> hits = FavoritesSearch::Find(root, {"weather"}, false);
  ASSERT_EQ(hits.size(), 1);
  EXPECT_EQ(hits[0].url, "https://weather.example/");
  // The path is the full file path, extension included.
  EXPECT_EQ(hits[0].path, root + "/Kovra Weather.url");
}

TEST(FavoritesShortcutUrl, ReadsTheShortcutSectionOnly) {
  TestEnv env;
  const QString file = env.path("x.url");
  // Only the [InternetShortcut] section counts; the key matches in any case, and blanks around '='
  // and the value are dropped along with the CR.
  TestEnv::writeFile(file, "[Other]\nURL=https://wrong.example/\n[InternetShortcut]\r\n"
                           "IconIndex=0\r\nurl = https://right.example/ \r\n");
  EXPECT_EQ(FavoritesSearch::ShortcutUrl(file), "https://right.example/");
  EXPECT_EQ(FavoritesSearch::ShortcutUrl(env.path("missing.url")), "");
}
