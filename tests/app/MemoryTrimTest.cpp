// Closing tabs gives the heap back once closing has been quiet for a moment:
// one trim for a burst of closes, none while they go on, none when idle.
#include "app/MemoryTrim.h"
#include "WindowFixture.h"

#include <QTabWidget>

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
