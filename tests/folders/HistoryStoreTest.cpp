/*
 * Runs the history store against a database in a temporary folder and reads back what it wrote.
 * Visits and titles are queued, and flush or closing the store writes them. The written history is
 * then read as days, sites within a day and pages within a site, which HistoryFolder turns into
 * menu items. Further tests cover deleting an address, clearing everything, address completion,
 * text search, and one change refused by a trigger from a second SQLite connection inside a batch.
 * The last tests open garbage, open a file another connection has locked, and name days for the
 * menu.
 */
#include "folders/HistoryStore.h"
#include "folders/HistoryFolder.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace {

// Local time daysAgo days before the current date at a whole hour. It places visits on known days
// whenever the tests run.
QDateTime at(int daysAgo, int hour) {
  return QDateTime(QDate::currentDate().addDays(-daysAgo), QTime(hour, 0));
}

// Each test gets a fresh temporary folder holding History.db. reopen destroys the old store before
// building a new one on the same file, so the new one sees what the old wrote when it closed.
class HistoryStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    store = std::make_unique<HistoryStore>(path());
    ASSERT_TRUE(store->isOpen());
  }
  QString path() const { return dir.filePath(QStringLiteral("History.db")); }
  void reopen() {
    store.reset();
    store = std::make_unique<HistoryStore>(path());
  }
  static QStringList urls(const QList<HistoryStore::Page> &pages) {
    QStringList out;
    for (const auto &p : pages)
      out << p.url;
    return out;
  }

  QTemporaryDir dir;
  std::unique_ptr<HistoryStore> store;
};

// Two visits on different days add to one count of 2, and lastVisit keeps the newer one. A title
// for an address never visited creates no entry.
TEST_F(HistoryStoreTest, VisitsCountAndTitlesArriveLaterAndSurviveAReopen) {
  store->recordVisit("http://a.test/", at(1, 9));
  store->recordVisit("http://a.test/", at(0, 9));
  store->setTitle("http://a.test/", "Page A");
  store->setTitle("http://never.test/", "No visit, no entry");
  // Nothing is flushed: closing writes what is still queued.
  reopen();
  const HistoryStore::Page a = store->page("http://a.test/");
  EXPECT_EQ(a.title, "Page A");
  EXPECT_EQ(a.visitCount, 2);
  EXPECT_EQ(a.lastVisit, at(0, 9).toMSecsSinceEpoch());
  EXPECT_TRUE(store->page("http://never.test/").url.isEmpty());
}

// days() lists Julian day numbers newest first: today, two days back, nine days back. sites()
// sorts hosts by name and groups file addresses under "file:". pages() sorts by title without
// regard to case, so "alpha" comes before "Beta".
TEST_F(HistoryStoreTest, DaysThenSitesThenPagesAsTheFolderShowsThem) {
  store->recordVisit("http://www.b.test/z", at(0, 10));
  store->recordVisit("http://www.b.test/y", at(0, 11));
  store->recordVisit("https://a.test/", at(0, 12));
  store->recordVisit("https://a.test/", at(2, 12));
  store->recordVisit("file:///home/u/doc.htm", at(9, 8));
  store->setTitle("http://www.b.test/z", "alpha & omega");
  store->setTitle("http://www.b.test/y", "Beta");
  store->flush();

  const qint64 today = HistoryStore::Today();
  EXPECT_EQ(store->days(), (QList<qint64>{today, today - 2, today - 9}));
  EXPECT_EQ(store->sites(today), (QStringList{"a.test", "www.b.test"}));
  EXPECT_EQ(store->sites(today - 9), QStringList{"file:"});
  // By title without regard to case.
  EXPECT_EQ(urls(store->pages(today, "www.b.test")),
            (QStringList{"http://www.b.test/z", "http://www.b.test/y"}));

  // HistoryFolder presents the store as days named "Today" or by weekday, then sites, then pages.
  // Pages are leaves with no subfolder, and their tip is the title, a line break, then the
  // address. Site folders of different days get different ids.
  HistoryFolder root(*store);
  EXPECT_TRUE(root.hasOwnOrder());
  const QList<ShellItemInfo> days = root.items();
  ASSERT_EQ(days.size(), 3);
  EXPECT_EQ(days[0].displayName, "Today");
  EXPECT_TRUE(days[0].isFolder);
  EXPECT_EQ(days[1].displayName, QLocale().dayName(QDate::currentDate().addDays(-2).dayOfWeek()));

  const auto sitesFolder = root.subFolder(days[0]);
  ASSERT_TRUE(sitesFolder);
  const QList<ShellItemInfo> sites = sitesFolder->items();
  ASSERT_EQ(sites.size(), 2);
  EXPECT_EQ(sites[1].displayName, "www.b.test");
  EXPECT_NE(sitesFolder->id(), root.subFolder(days[1])->id());

  const auto pagesFolder = sitesFolder->subFolder(sites[1]);
  ASSERT_TRUE(pagesFolder);
  const QList<ShellItemInfo> pages = pagesFolder->items();
  ASSERT_EQ(pages.size(), 2);
  EXPECT_FALSE(pages[0].isFolder);
  EXPECT_EQ(pages[0].displayName, "alpha & omega");
  EXPECT_EQ(pages[0].path, "http://www.b.test/z");
  EXPECT_EQ(pages[0].infoTip, "alpha & omega\nhttp://www.b.test/z");
  EXPECT_FALSE(pagesFolder->subFolder(pages[0]));

  // An untitled page shows its address.
  const auto aPages = sitesFolder->subFolder(sites[0])->items();
  ASSERT_EQ(aPages.size(), 1);
  EXPECT_EQ(aPages[0].displayName, "https://a.test/");
  EXPECT_EQ(aPages[0].infoTip, "https://a.test/\nhttps://a.test/");
}

// Deleting an address removes its visits on every day. The day three back, left empty, disappears
// from days(), and the address leaves search and completion. An unknown address changes nothing
// the checks see.
TEST_F(HistoryStoreTest, DeletingAnAddressTakesItsEmptiedDaysAndSitesAlong) {
  store->recordVisit("http://gone.test/", at(0, 9));
  store->recordVisit("http://gone.test/", at(3, 9));
  store->recordVisit("http://stay.test/", at(0, 10));
  store->setTitle("http://gone.test/", "Gone page");
  store->flush();
  store->deleteUrl("http://gone.test/");
  store->deleteUrl("http://unknown.test/");
  store->flush();

  const qint64 today = HistoryStore::Today();
  EXPECT_EQ(store->days(), QList<qint64>{today});
  EXPECT_EQ(store->sites(today), QStringList{"stay.test"});
  EXPECT_TRUE(store->search("Gone").isEmpty());
  EXPECT_TRUE(store->completion("gone", 10).isEmpty());

  // Visited again, it starts from one.
  store->recordVisit("http://gone.test/", at(0, 11));
  store->flush();
  EXPECT_EQ(store->page("http://gone.test/").visitCount, 1);
}

// clearAll drops the visit and title recorded before it, while recording afterwards still works.
TEST_F(HistoryStoreTest, ClearAllEmptiesEverythingAndRecordingGoesOn) {
  store->recordVisit("http://secret.test/", at(0, 9));
  store->setTitle("http://secret.test/", "Secret title");
  store->clearAll();
  store->recordVisit("http://after.test/", at(0, 10));
  store->flush();
  EXPECT_EQ(store->sites(HistoryStore::Today()), QStringList{"after.test"});
  EXPECT_TRUE(store->search("Secret").isEmpty());
  // The cleared text is gone from the files, not only from the tables.
  store.reset();
  QByteArray bytes;
  for (const QString &f : {path(), path() + "-wal"}) {
    QFile file(f);
    if (file.open(QIODevice::ReadOnly))
      bytes += file.readAll();
  }
  EXPECT_FALSE(bytes.contains("secret.test"));
  EXPECT_TRUE(bytes.contains("after.test"));
}

TEST_F(HistoryStoreTest, CompletionMatchesLikeTheAddressBoxMostVisitedThenMostRecent) {
  const auto visit = [&](const QString &url, int times, int hour) {
    for (int i = 0; i < times; ++i)
      store->recordVisit(url, at(1, hour));
  };
  visit("http://www.google.com/", 3, 8);
  visit("https://goodreads.test/", 1, 9);
  visit("http://go.test/", 1, 10); // as often as goodreads, but later
  visit("https://GOAL.test/Path", 5, 7);
  visit("ftp://files.test/", 1, 7);
  store->flush();

  struct Case {
    const char *typed;
    QStringList expected;
  } const cases[] = {
      {"go",
       {"https://GOAL.test/Path", "http://www.google.com/", "http://go.test/",
        "https://goodreads.test/"}},
      {"GOO", {"http://www.google.com/", "https://goodreads.test/"}},
      {"www.g", {"http://www.google.com/"}},
      {"http://www.", {"http://www.google.com/"}},
      {"https://go", {"https://GOAL.test/Path", "https://goodreads.test/"}},
      {"ftp:", {"ftp://files.test/"}},
      {"oogle", {}},
      {"goal.test/p", {"https://GOAL.test/Path"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(store->completion(c.typed, 10), c.expected);
  }
  // The limit cuts the ranked list, here to its first two.
  EXPECT_EQ(store->completion("go", 2),
            (QStringList{"https://GOAL.test/Path", "http://www.google.com/"}));
}

// 2500 sites with two visits each outrank the two rare ones, yet both "rar" matches must come
// back. The limit therefore applies after matching. Both have one visit, so "rarer", visited at 9,
// comes before "rare" at 8.
TEST_F(HistoryStoreTest, CompletionFindsARareAddressBelowThousandsOfBetterOnes) {
  for (int i = 0; i < 2500; ++i) {
    store->recordVisit(QStringLiteral("http://site%1.test/").arg(i), at(1, 9));
    store->recordVisit(QStringLiteral("http://site%1.test/").arg(i), at(1, 9));
  }
  store->recordVisit("http://rare.test/", at(1, 8));
  store->recordVisit("http://rarer.test/", at(1, 9));
  store->flush();
  EXPECT_EQ(store->completion("rar", 5), (QStringList{"http://rarer.test/", "http://rare.test/"}));
  // "site1" matches many addresses, and the limit keeps three.
  EXPECT_EQ(store->completion("site1", 3).size(), 3);
}

// search matches text anywhere in the title or address without regard to case, newest visit first:
// the 10 o'clock page comes before the 9 o'clock one. Quotes, % and _ are matched as plain
// characters.
TEST_F(HistoryStoreTest, SearchFindsTextInTitlesAndAddresses) {
  store->recordVisit("http://news.test/world", at(0, 9));
  store->setTitle("http://news.test/world", "World News \"Daily\"");
  store->recordVisit("http://other.test/worldly", at(0, 10));
  store->recordVisit("http://x.test/%_", at(0, 8));
  store->flush();
  EXPECT_EQ(urls(store->search("WORLD")),
            (QStringList{"http://other.test/worldly", "http://news.test/world"}));
  EXPECT_EQ(urls(store->search("\"Daily\"")), QStringList{"http://news.test/world"});
  EXPECT_EQ(urls(store->search("ws")), QStringList{"http://news.test/world"});
  EXPECT_EQ(urls(store->search("%_")), QStringList{"http://x.test/%_"});
  EXPECT_TRUE(store->search("absent").isEmpty());
}

// One change that fails inside a batch is said on standard error and undone
// alone (all of its statements); the rest of the batch is written. The fault
// comes from a trigger, the ways SQLite lets one fail: the statement alone,
// or the whole transaction with it.
TEST_F(HistoryStoreTest, AChangeThatFailsInsideABatchIsReportedAndTheRestIsWritten) {
  // Each case names the table the trigger guards and the RAISE action it uses.
  const char *const cases[][2] = {
      {"urls", "ABORT"},   {"urls", "FAIL"},       {"urls", "ROLLBACK"},
      {"visits", "ABORT"}, {"visits", "ROLLBACK"},
  };
  int n = 0;
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c[0]) + " " + c[1]);
    // The round number n is part of every address, so one round's checks cannot be met by rows
    // from an earlier round.
    const QString good = QString("http://good%1.test/").arg(n);
    const QString bad = QString("http://refused.test/%1").arg(n++);
    // The refusal: on the address itself, or on its visit once the address
    // row is in (then that row must go too).
    const QString when = QString(c[0]) == "urls"
                             ? "new.url LIKE 'http://refused.test/%'"
                             : "(SELECT url FROM urls WHERE id = new.url_id) LIKE "
                               "'http://refused.test/%'";
    // A second connection to the same file replaces last round's trigger with this round's.
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path()).constData(), &other), SQLITE_OK);
    const QByteArray sql = QString("DROP TRIGGER IF EXISTS refuse; CREATE TRIGGER refuse BEFORE "
                                   "INSERT ON %1 WHEN %2 BEGIN SELECT RAISE(%3, 'refused'); END;")
                               .arg(c[0], when, c[1])
                               .toUtf8();
    ASSERT_EQ(sqlite3_exec(other, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);

    // Holding the write lock keeps the writer on its first change while the
    // next three queue up as one batch.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->recordVisit(good + "first");
    // The pause gives the writer time to take up the first visit and wait on the lock, so the next
    // three queue behind it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    store->recordVisit(good + "before");
    store->recordVisit(bad);
    store->recordVisit(good + "after");
    // Standard error is captured from before the commit, because the writer can only fail once the
    // lock is released.
    testing::internal::CaptureStderr();
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // flush waits for the batch to be written, so the reads below see its outcome.
    store->flush();
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_NE(said.find("could not record the visit of " + bad.toStdString()), std::string::npos)
        << said;
    for (const char *page : {"first", "before", "after"})
      EXPECT_EQ(store->page(good + page).visitCount, 1) << page;
    // The refused address has no row at all, including the urls row a visits-table refusal
    // follows, and its host is missing from today's sites.
    EXPECT_TRUE(store->page(bad).url.isEmpty());
    EXPECT_FALSE(store->sites(HistoryStore::Today()).contains("refused.test"));
  }
}

// A file of 8192 identical bytes is not a database. Opening must move it, unchanged, to a name
// starting "History.db.corrupt-" and start a fresh database that records visits.
TEST(HistoryStoreOpen, AGarbageFileIsMovedAsideAndAFreshOneMade) {
  QTemporaryDir dir;
  const QString path = dir.filePath("History.db");
  QFile garbage(path);
  ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
  garbage.write(QByteArray(8192, '\x5a'));
  garbage.close();

  HistoryStore store(path);
  ASSERT_TRUE(store.isOpen());
  store.recordVisit("http://a.test/");
  store.flush();
  EXPECT_EQ(store.page("http://a.test/").visitCount, 1);
  const QStringList aside = QDir(dir.path()).entryList({"History.db.corrupt-*"});
  ASSERT_EQ(aside.size(), 1);
  QFile kept(dir.filePath(aside[0]));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray(8192, '\x5a'));
}

// Another connection holds an exclusive transaction, so isOpen is false. Recording and flushing
// still return, and every read comes back empty. After that connection commits, no corrupt copy
// exists, so a locked file was not taken for garbage.
TEST(HistoryStoreOpen, AFileLockedByAnotherLeavesHistoryOffAndUntouched) {
  QTemporaryDir dir;
  const QString path = dir.filePath("History.db");
  sqlite3 *other = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE t(x); BEGIN EXCLUSIVE; INSERT INTO t VALUES (1);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  {
    HistoryStore store(path);
    EXPECT_FALSE(store.isOpen());
    store.recordVisit("http://a.test/");
    store.flush();
    EXPECT_TRUE(store.days().isEmpty());
    EXPECT_TRUE(store.completion("a", 5).isEmpty());
  }
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(QDir(dir.path()).entryList({"History.db.corrupt-*"}).isEmpty());
}

// With Qt's weekday numbers, 1 for Monday to 7 for Sunday, the day before a Sunday is 6 and six
// days before is 1. Those days get the locale's weekday name. Seven days back and any later day
// show the short date, and today shows "Today".
TEST(HistoryStoreDayName, TodayWeekdaysThenDates) {
  const qint64 today = QDate(2026, 12, 13).toJulianDay(); // a Sunday
  EXPECT_EQ(HistoryStore::DayName(today, today), "Today");
  EXPECT_EQ(HistoryStore::DayName(today - 1, today), QLocale().dayName(6));
  EXPECT_EQ(HistoryStore::DayName(today - 6, today), QLocale().dayName(1));
  EXPECT_EQ(HistoryStore::DayName(today - 7, today),
            QLocale().toString(QDate(2026, 12, 6), QLocale::ShortFormat));
  // A visit "tomorrow" (the clock was changed) shows its date.
  EXPECT_EQ(HistoryStore::DayName(today + 1, today),
            QLocale().toString(QDate(2026, 12, 14), QLocale::ShortFormat));
}

} // namespace
