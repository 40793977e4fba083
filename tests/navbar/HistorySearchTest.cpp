// The history search's statement and what it finds in a real history file.
#include "navbar/HistorySearch.h"
#include "TestEnv.h"
#include "folders/HistoryStore.h"

#include <gtest/gtest.h>

#include <algorithm>

// Terms of three or more characters go to the full-text MATCH, joined by AND and limited to title
// or {title url}; shorter ones become %term% LIKE patterns, with '%' escaped by a backslash ("a%"
// gives "%a\%%") and inner quotes doubled.
TEST(HistorySearchQuery, LongTermsGoToTheIndexShortOnesToLike) {
  const struct {
    QStringList terms;
    bool inUrl;
    const char *sql;
    QStringList binds;
  } cases[] = {
      {{"news", "daily"},
       false,
       "SELECT u.url, u.title FROM urls_fts JOIN urls u ON u.id = urls_fts.rowid "
       "WHERE urls_fts MATCH ?",
       {"title : \"news\" AND title : \"daily\""}},
      {{"news", "ab"},
       true,
       "SELECT u.url, u.title FROM urls_fts JOIN urls u ON u.id = urls_fts.rowid "
       "WHERE urls_fts MATCH ? AND (u.title LIKE ? ESCAPE '\\' OR u.url LIKE ? ESCAPE '\\')",
       {"{title url} : \"news\"", "%ab%", "%ab%"}},
      {{"a%"},
       false,
       "SELECT u.url, u.title FROM urls u WHERE u.title LIKE ? ESCAPE '\\'",
       {"%a\\%%"}},
      {{"say \"hi\""}, false, nullptr, {"title : \"say \"\"hi\"\"\""}},
  };
  for (const auto &c : cases) {
    const HistorySearch::Query q = HistorySearch::Build(c.terms, c.inUrl);
    // A null sql checks only the bound values, here the doubling of quotes.
    if (c.sql) {
      EXPECT_EQ(q.sql, QString::fromUtf8(c.sql)) << c.terms.join(',').toStdString();
    }
    EXPECT_EQ(q.binds, c.binds) << c.terms.join(',').toStdString();
  }
}

namespace {
class HistorySearchTest : public testing::Test {
protected:
  TestEnv env;
  std::unique_ptr<HistoryStore> store;

  void SetUp() override {
    store = std::make_unique<HistoryStore>(env.path("History.db"));
    ASSERT_TRUE(store->isOpen());
    visit("https://news.example/daily", "Kovra Daily News");
    visit("https://weather.example/kovra", "Weather Today");
    visit("https://blog.example/post.html", "");
    visit("https://ab.example/", "Ab Kovra Notes");
    // Flushing makes the visits reach the file that HistorySearch opens through its own path.
    store->flush();
  }
  void visit(const QString &url, const QString &title) {
    store->recordVisit(url);
    if (!title.isEmpty())
      store->setTitle(url, title);
  }
  // A fresh search is opened for each call; if start fails, the list comes back empty.
  QStringList urls(const QStringList &terms, bool inUrl) {
    HistorySearch search(store->path());
    EXPECT_TRUE(search.isOpen());
    QStringList out;
    if (!search.start(terms, inUrl))
      return out;
    // One row at a time: the batches join up to the whole answer.
    while (!search.atEnd())
      for (const auto &row : search.next(1))
        out << row.url;
    std::sort(out.begin(), out.end());
    return out;
  }
};
} // namespace

TEST_F(HistorySearchTest, EveryTermInTheTitleOrAlsoInTheAddress) {
  EXPECT_EQ(urls({"kovra", "news"}, false), QStringList({"https://news.example/daily"}));
  EXPECT_EQ(urls({"kovra"}, false),
            QStringList({"https://ab.example/", "https://news.example/daily"}));
  EXPECT_EQ(urls({"kovra"}, true), QStringList({"https://ab.example/", "https://news.example/daily",
                                                "https://weather.example/kovra"}));
  // "post.html" appears only in the address, so it is found only when addresses are searched.
  EXPECT_EQ(urls({"post.html"}, false), QStringList());
  EXPECT_EQ(urls({"post.html"}, true), QStringList({"https://blog.example/post.html"}));
}

TEST_F(HistorySearchTest, TermsTooShortForTheIndexStillCount) {
  EXPECT_EQ(urls({"ab", "notes"}, false), QStringList({"https://ab.example/"}));
  // "ab" is too short for the index and goes to LIKE, matching the title "Ab Kovra Notes" despite
  // the capital letter.
  EXPECT_EQ(urls({"ab"}, false), QStringList({"https://ab.example/"}));
  // Every term must match, so "zz", found nowhere, empties the result.
  EXPECT_EQ(urls({"KOVRA", "zz"}, true), QStringList());
}

TEST_F(HistorySearchTest, AnUntitledEntryComesWithAnEmptyTitle) {
  HistorySearch search(store->path());
  ASSERT_TRUE(search.start({"blog"}, true));
  const QList<HistorySearch::Row> rows = search.next(10);
  ASSERT_EQ(rows.size(), 1);
  // The untitled visit comes back with an empty title, and one row within the limit of 10 ends the
  // search.
  EXPECT_EQ(rows[0], (HistorySearch::Row{"https://blog.example/post.html", ""}));
  EXPECT_TRUE(search.atEnd());
}
