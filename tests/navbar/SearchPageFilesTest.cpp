// The search page's file: chosen, written when missing, and listed.
#include "i18n/TovTrans.h"
#include "navbar/SearchPageFiles.h"
#include "TestEnv.h"
#include "settings/AppPaths.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// The test runs in a fresh TestEnv, so the Languages folder has no english.htm yet. Choose gets a
// missing remembered file and an empty language file, so it falls back to english.htm and writes
// it. The file on disk must then equal BuiltinPage byte for byte.
TEST(SearchPageFiles, AMissingPageIsWrittenFromTheBuiltInOne) {
  TestEnv env;
  const QString folder = SearchPageFiles::LanguagesFolder();
  EXPECT_EQ(folder, AppPath() + "Languages/");
  // Neither the remembered file nor the language's page exists.
  const QString file = SearchPageFiles::Choose(env.path("gone.htm"), QString());
  EXPECT_EQ(file, folder + "english.htm");
  const QByteArray page = TestEnv::readFile(file);
  EXPECT_EQ(page, SearchPageFiles::BuiltinPage());
  // Spot-checks the built-in page: the keyword field, each search category name in quotes, the
  // help heading, the %KEYWORD% marker and the instruction text.
  for (const char *text :
       {"KeyWord", "\"General\"", "\"Mp3\"", "\"News\"", "\"Images\"", "\"NewsGroup\"",
        "\"Download\"", "\"Weather\"", "\"WebProxy\"", "How to search?", "%KEYWORD%",
        "Type the information you want to find, and then click the search "
        "engine."})
    EXPECT_TRUE(page.contains(text)) << text;
}

// The order of preference checked here is an existing remembered file first, then the
// SearchHtmlFile named by the language ini, then english.htm.
TEST(SearchPageFiles, TheLanguagesPageWinsOverEnglishAndTheRememberedOneOverBoth) {
  TestEnv env;
  const QString folder = SearchPageFiles::LanguagesFolder();
  TestEnv::writeFile(folder + "german.ini",
                     "[Info]\nLanguage=Deutsch\nSearchHtmlFile=german.htm\n");
  TestEnv::writeFile(folder + "german.htm", "<p>de</p>");
  TestEnv::writeFile(env.path("mine.htm"), "<p>mine</p>");
  EXPECT_EQ(SearchPageFiles::Choose(QString(), folder + "german.ini"), folder + "german.htm");
  EXPECT_EQ(SearchPageFiles::Choose(env.path("mine.htm"), folder + "german.ini"),
            env.path("mine.htm"));
  // A language without a page of its own gets english.htm.
  TestEnv::writeFile(folder + "plain.ini", "[Info]\nLanguage=Plain\n");
  // plain.ini has an [Info] section but no SearchHtmlFile key, so the path falls back to
  // english.htm in the same folder.
  EXPECT_EQ(TovTrans::GetSearchHtmlPath(folder + "plain.ini"), folder + "english.htm");
}

TEST(SearchPageFiles, MenuEntriesNameLanguagesAndPutEnglishFirst) {
  TestEnv env;
  const QString folder = SearchPageFiles::LanguagesFolder();
  TestEnv::writeFile(folder + "zh.ini", "[Info]\nLanguage=Chinese\nSearchHtmlFile=CHINA.HTM\n");
  TestEnv::writeFile(folder + "china.htm", "x");
  TestEnv::writeFile(folder + "aaa.htm", "x");
  TestEnv::writeFile(folder + "english.htm", "x");
  TestEnv::writeFile(folder + "notes.txt", "x");
  QDir().mkpath(folder + "dir.htm");
  // Of the six things written, only the three plain .htm files are listed. zh.ini and notes.txt
  // are not pages, and dir.htm is a folder. china.htm is captioned with the Language of zh.ini,
  // whose CHINA.HTM differs only in case. The other files are captioned by file name without
  // extension.
  const QList<SearchPageFiles::Entry> entries =
      SearchPageFiles::MenuEntries(folder, folder + "China.HTM");
  ASSERT_EQ(entries.size(), 3);
  EXPECT_EQ(entries[0].caption, "english");
  QStringList captions;
  for (const auto &e : entries)
    captions << e.caption;
  EXPECT_TRUE(captions.contains("Chinese"));
  EXPECT_TRUE(captions.contains("aaa"));
  // Only the Chinese entry is the default, because the current file China.HTM names china.htm
  // apart from case.
  for (const auto &e : entries)
    EXPECT_EQ(e.isDefault, e.caption == "Chinese") << e.caption.toStdString();
}
