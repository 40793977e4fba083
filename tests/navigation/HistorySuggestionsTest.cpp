/*
 * Checks that a HistoryStore can act as a suggestion source behind the typed addresses. Visits are
 * recorded into a temporary database and flushed before they are queried through
 * HistorySuggestions.
 */
#include "navigation/HistorySuggestions.h"

#include "folders/HistoryStore.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// The history's addresses follow the typed ones, without repeating them.
TEST(HistorySuggestions, FollowTypedAddressesWithoutDuplicates) {
  QTemporaryDir dir;
  HistoryStore store(dir.filePath("History.db"));
  for (int i = 0; i < 3; ++i)
    store.recordVisit("http://www.google.com/");
  store.recordVisit("http://goat.test/");
  store.recordVisit("http://other.test/");
  store.flush();

  SuggestionIndex typed;
  typed.setAddresses({"http://goat.test/", "http://typed-only.test/"});
  const HistorySuggestions history(store);
  const QVector<const AddressSuggestionSource *> sources{&typed, &history};

  // goat.test is both typed and visited, but it is listed once, in the typed place. google comes
  // from history. The text " GO" loses its blank and its case.
  EXPECT_EQ(AddressSuggestions::Collect(" GO", sources, 10),
            (QStringList{"http://goat.test/", "http://www.google.com/"}));
  EXPECT_EQ(AddressSuggestions::Collect("go", sources, 1), QStringList{"http://goat.test/"});
  EXPECT_EQ(AddressSuggestions::Collect("oth", sources, 10), QStringList{"http://other.test/"});
}
