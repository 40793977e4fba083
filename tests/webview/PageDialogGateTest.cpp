// How many dialogs a page gets in a row before the rest are answered for it.
#include "webview/PageDialogGate.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
struct Step {
  qint64 at;   // when the dialog is asked for
  qint64 took; // how long it stays open
};

// Which of the dialogs asked for at these times are shown.
std::vector<bool> shown(const std::vector<Step> &steps, bool closing = false) {
  PageDialogGate gate;
  if (closing)
    gate.setClosing();
  std::vector<bool> out;
  for (const Step &s : steps) {
    out.push_back(gate.admit(s.at));
    gate.finished(s.at + s.took);
  }
  return out;
}
} // namespace

TEST(PageDialogGateTest, ABurstIsCutAndAPauseLetsThePageAskAgain) {
  constexpr qint64 gap = PageDialogGate::BurstGapMs;
  std::vector<Step> loop;
  for (int i = 0; i < 1000; ++i)
    loop.push_back({i * 2, 1}); // each asked a moment after the previous answer
  const std::vector<bool> looped = shown(loop);
  for (int i = 0; i < 1000; ++i)
    EXPECT_EQ(looped[i], i < PageDialogGate::MaxBurst) << i;

  struct Case {
    const char *name;
    std::vector<Step> steps;
    std::vector<bool> expected;
  } cases[] = {
      // The user may take as long as they like to answer; what counts is how
      // soon the page asks again.
      {"slow answers, quick asks",
       {{0, 5000}, {5001, 5000}, {10002, 5000}, {15003, 5000}, {20004, 5000}, {25005, 5000}},
       {true, true, true, true, true, false}},
      {"a pause lets it ask again",
       {{0, 1}, {2, 1}, {4, 1}, {6, 1}, {8, 1}, {10, 1}, {11 + gap, 1}},
       {true, true, true, true, true, false, true}},
      {"dialogs far apart are all shown",
       {{0, 1}, {2 * gap, 1}, {4 * gap, 1}, {6 * gap, 1}, {8 * gap, 1}, {10 * gap, 1}},
       {true, true, true, true, true, true}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shown(c.steps), c.expected);
  }
  EXPECT_EQ(shown({{0, 1}, {10 * gap, 1}}, true), (std::vector<bool>{false, false}));
}

TEST(PageDialogGateTest, ADialogAskedFromInsideAnotherCountsAsFollowing) {
  PageDialogGate gate;
  EXPECT_TRUE(gate.admit(0));
  EXPECT_TRUE(gate.open());
  for (int i = 1; i < PageDialogGate::MaxBurst; ++i)
    EXPECT_TRUE(gate.admit(100 * PageDialogGate::BurstGapMs)) << i; // nested, long after
  EXPECT_FALSE(gate.admit(100 * PageDialogGate::BurstGapMs));
  for (int i = 0; i <= PageDialogGate::MaxBurst; ++i)
    gate.finished(200 * PageDialogGate::BurstGapMs);
  EXPECT_FALSE(gate.open());
}
