// The result rows: sorted by caption whatever order the batches come in,
// with the row the user is on kept while later batches arrive.
#include "navbar/SearchResultModel.h"
#include "TestEnv.h"

#include <QPersistentModelIndex>
#include <gtest/gtest.h>

namespace {
// Returns the captions of the model's rows in their current order.
QStringList captions(const SearchResultModel &m) {
  QStringList out;
  for (const auto &r : m.rows())
    out << r.caption;
  return out;
}
// Builds rows with only caption and address filled. The address is the caption after a fixed host,
// so rows can be told apart through UserRole.
QList<SearchResultModel::Row> rows(const QStringList &names) {
  QList<SearchResultModel::Row> out;
  for (const QString &n : names)
    out.append({n, "https://x.example/" + n, {}, false, {}});
  return out;
}
} // namespace

TEST(SearchResultModel, BatchesMergeInCaptionOrderAndTheCurrentRowFollows) {
  SearchResultModel m;
  m.add(rows({"delta", "Bravo", "foxtrot"}));
  // The order ignores case. A plain code order would put "Bravo" and "Charlie" ahead of "alpha"
  // after the second batch.
  EXPECT_EQ(captions(m), QStringList({"Bravo", "delta", "foxtrot"}));
  const QPersistentModelIndex on(m.index(1)); // "delta"
  m.add(rows({"echo", "alpha", "Charlie", "golf"}));
  EXPECT_EQ(captions(m),
            QStringList({"alpha", "Bravo", "Charlie", "delta", "echo", "foxtrot", "golf"}));
  // Two captions of the second batch, "alpha" and "Charlie", sort before "delta". The persistent
  // index therefore moves from row 1 to row 3 and still points at delta's address.
  EXPECT_EQ(on.row(), 3);
  EXPECT_EQ(on.data(Qt::UserRole).toString(), "https://x.example/delta");
}

TEST(SearchResultModel, TheNoResultRowHoldsNoAddressAndRowsGo) {
  SearchResultModel m;
  // The no-result row carries only its text: an empty string under UserRole and no icon under
  // DecorationRole.
  m.addNoResult("nothing");
  ASSERT_EQ(m.rowCount(), 1);
  EXPECT_EQ(m.index(0).data(Qt::UserRole).toString(), "");
  EXPECT_FALSE(m.index(0).data(Qt::DecorationRole).isValid());
  m.clear();
  m.add(rows({"a", "b"}));
  m.removeRowAt(0);
  EXPECT_EQ(captions(m), QStringList({"b"}));
}
