#include "platform/VersionCompare.h"

#include <gtest/gtest.h>

namespace {

int sign(int v) {
  return (v > 0) - (v < 0);
}

TEST(CompareVersions, OrdersAsNumbersNotText) {
  const struct {
    const char *a;
    const char *b;
    int expected; // sign of CompareVersions(a, b)
  } cases[] = {
      {"120.0.6099.0", "6", 1},
      {"120.0.6099.0", "5.5", 1},
      {"6", "5.5", 1},
      {"10", "9", 1}, // text comparison gets this one wrong
      {"5.10", "5.9", 1},
      {"5.5", "5.01", 1},
      {"5.5", "5.5.0", 0},
      {"5.5.0.0", "5.5", 0},
      {"5.01", "5.1", 0},
      {"007", "7", 0},
      {"5.5.1", "5.5", 1},
      {"", "5.5", -1},
      {"", "", 0},
      {"", "0.0", 0},
      {" 6.1 ", "6.1", 0},
      // A field that is not a number counts by its leading digits.
      {"6.1beta", "6.1", 0},
      {"6.2rc1", "6.10", -1},
      {"beta", "0", 0},
      {"1..2", "1.0.2", 0},
      // Wider than any machine integer: still ordered by value.
      {"99999999999999999999999", "99999999999999999999998", 1},
      {"000000000000000000000001", "1", 0},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(sign(CompareVersions(c.a, c.b)), c.expected) << c.a << " vs " << c.b;
    EXPECT_EQ(sign(CompareVersions(c.b, c.a)), -c.expected) << c.b << " vs " << c.a;
  }
}

} // namespace
