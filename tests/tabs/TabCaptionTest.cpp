// The tab text made from a page title.
#include "TestEnv.h"
#include "tabs/TabRules.h"

#include <gtest/gtest.h>

TEST(TabCaption, ShortensToTheLimitAndDoublesAmpersands) {
  const QString twenty = "abcdefghijklmnopqrst";
  const QString smile = QString::fromUtf8("123456789\xF0\x9F\x98\x80"); // 9 + one 2-unit char
  struct {
    QString title;
    int maxWidth;
    QString expected;
  } cases[] = {
      {"Page", 20, "Page"},
      {twenty, 20, twenty}, // exactly the limit: whole, no "..."
      {twenty + "uvwxy", 20, twenty + "..."},
      {"Tom & Jerry", 20, "Tom && Jerry"},
      {"&&", 20, "&&&&"},
      // Cut first, then doubled: the limit counts the title's characters.
      {"Tom & Jerry Show Times", 10, "Tom && Jerr..."},
      {"AB&CD", 3, "AB&&..."},
      // A character made of two UTF-16 units is never cut in half.
      {smile, 10, "123456789..."},
      {smile, 11, smile},
      {"", 20, ""},
      {"No limit & set", 0, "No limit && set"}, // settings not loaded yet
  };
  for (const auto &c : cases)
    EXPECT_EQ(TabRules::ShortenCaption(c.title, c.maxWidth), c.expected)
        << c.title.toStdString() << " / " << c.maxWidth;
}
