// Closing tabs gives the heap back once closing has been quiet for a moment:
// one trim for a burst of closes, none while they go on, none when idle; and
// what is freed later, as the closed pages' processes end, is given back too.
#include "app/MemoryTrim.h"
#include "WindowFixture.h"

#include <QTabWidget>

#include <cstdlib>
#include <utility>
#include <vector>

class MemoryTrimTest : public WindowFixture {};

TEST_F(MemoryTrimTest, ABurstOfClosedTabsIsTrimmedOnceAfterItEnds) {
  server.setPage("/p", "<html><head><title>p</title></head><body>page</body></html>");
  ASSERT_TRUE(open({url("/p")}));
  MemoryTrim trim(tabs());
  for (int i = 0; i < 6; ++i)
    tabs().NavigatePage(tabs().viewAt(tabs().NewPage(tabs().pageControl()->count())),
                        url("/p") + "?n=" + QString::number(i));
  ASSERT_TRUE(WaitUntil([&] { return tabs().pageControl()->count() == 7; }));
  WaitFor(MemoryTrim::QuietMs + 500);
  EXPECT_EQ(trim.trims(), 0) << "opening tabs frees nothing worth a trim";

  // Closes spaced closer than the quiet time: no trim until they stop.
  while (tabs().pageControl()->count() > 1) {
    tabs().ClosePage(tabs().pageControl()->count() - 1);
    WaitFor(MemoryTrim::QuietMs / 3);
    EXPECT_EQ(trim.trims(), 0);
  }
  EXPECT_TRUE(WaitUntil([&] { return trim.trims() == 1; }, MemoryTrim::QuietMs + 3000));
  WaitFor(MemoryTrim::QuietMs + 500);
  EXPECT_EQ(trim.trims(), 1) << "an idle window is not trimmed again";
}

TEST_F(MemoryTrimTest, WhatIsFreedAfterTheTrimIsTrimmedOnceTheFreeingStops) {
  if (MemoryTrim::freeHeapBytes() == 0)
    GTEST_SKIP() << "the C library does not tell its free space";
  server.setPage("/p", "<html><head><title>p</title></head><body>page</body></html>");
  ASSERT_TRUE(open({url("/p")}));
  MemoryTrim trim(tabs());
  tabs().NavigatePage(tabs().viewAt(tabs().NewPage(1)), url("/p?n=1"));
  ASSERT_TRUE(WaitUntil([&] { return tabs().pageControl()->count() == 2; }));
  tabs().ClosePage(1);
  ASSERT_TRUE(WaitUntil([&] { return trim.trims() == 1; }, MemoryTrim::QuietMs + 3000));
  ASSERT_TRUE(trim.watching());

  // What the engine frees late, made here: every other block of many, so the
  // freed ones cannot run together into the heap's top and shrink it there.
  const int bytes = 32 << 10;
  const int count = int(4 * MemoryTrim::RetrimBytes / bytes);
  std::vector<void *> blocks(size_t(count), nullptr);
  for (void *&b : blocks)
    b = std::calloc(1, size_t(bytes));
  for (size_t i = 0; i < blocks.size(); i += 2)
    std::free(std::exchange(blocks[i], nullptr));
  EXPECT_TRUE(WaitUntil([&] { return trim.trims() == 2; }, 10 * MemoryTrim::WatchTickMs));
  WaitFor(3 * MemoryTrim::WatchTickMs);
  EXPECT_EQ(trim.trims(), 2) << "freed once, trimmed once";
  for (void *b : blocks)
    std::free(b);
}
