// The search panels' terms and the history rows' icon types, as tables.
#include "navbar/SearchTerms.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

// The cases show that terms come out in lower case and that empty pieces between commas or blanks
// are dropped. A quoted phrase stays one term with its inner blank. A doubled quote inside quotes
// becomes one quote character.
TEST(SearchTerms, CommaTextSplitsOnCommasAndBlanksAndQuotesGroup) {
  const struct {
    const char *text;
    QStringList terms;
  } cases[] = {
      {"Alpha Beta", {"alpha", "beta"}},
      {"alpha,beta,,  gamma", {"alpha", "beta", "gamma"}},
      {"\"New York\" weather", {"new york", "weather"}},
      {"say \"a \"\"quoted\"\" word\"", {"say", "a \"quoted\" word"}},
      {"   ", {}},
      {"one", {"one"}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(SearchTerms::Parse(QString::fromUtf8(c.text)), c.terms) << c.text;
}

TEST(SearchTerms, EveryTermMustOccur) {
  const QString text = QStringLiteral("kovra news - daily https://news.example/today");
  // Terms match as substrings anywhere in the text, so "example/to" hits inside the address.
  EXPECT_TRUE(SearchTerms::MatchesAll(text, {"news", "daily"}));
  EXPECT_TRUE(SearchTerms::MatchesAll(text, {"example/to"}));
  EXPECT_FALSE(SearchTerms::MatchesAll(text, {"news", "weekly"}));
  // An empty search finds nothing rather than everything.
  EXPECT_FALSE(SearchTerms::MatchesAll(text, {}));
}

// No extension, .html and .php all give .htm, and .aspx gives .asp. Extensions are lowered, and
// only the last one counts for archive.tar.gz. An overlong extension falls back to .htm. With no
// path the host's last part is used: ".org" is kept, while ".com" still gives .htm.
TEST(SearchTerms, HistoryIconExtension) {
  const struct {
    const char *url, *ext;
  } cases[] = {
      {"https://a.example/", ".htm"},
      {"https://a.example/page.html", ".htm"},
      {"https://a.example/index.php?x=1", ".htm"},
      {"https://a.example/default.aspx", ".asp"},
      {"https://a.example/file.pdf", ".pdf"},
      {"https://a.example/song.MP3", ".mp3"},
      {"https://www.example.com", ".htm"},
      {"https://www.example.org", ".org"},
      {"https://a.example/archive.tar.gz", ".gz"},
      {"https://a.example/x.verylongext", ".htm"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(SearchTerms::HistoryIconExtension(QString::fromUtf8(c.url)), QString::fromUtf8(c.ext))
        << c.url;
}

// Only the text after the last dot goes. A name with no dot, or whose only dot is at the start,
// comes back unchanged.
TEST(SearchTerms, FavoriteTitleDropsOnlyTheLastExtension) {
  EXPECT_EQ(SearchTerms::FavoriteTitle("Kovra News.url"), "Kovra News");
  EXPECT_EQ(SearchTerms::FavoriteTitle("v1.2 notes.url"), "v1.2 notes");
  EXPECT_EQ(SearchTerms::FavoriteTitle("README"), "README");
  EXPECT_EQ(SearchTerms::FavoriteTitle(".hidden"), ".hidden");
}
