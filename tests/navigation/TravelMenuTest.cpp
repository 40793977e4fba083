// The caption of an entry in the Back and Forward lists.
#include "navigation/TravelMenu.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

TEST(TravelMenuCaption, CutsLongTitlesAndKeepsAmpersandsLiteral) {
  const QString forty = QString(38, u'x') + QStringLiteral("yz");
  const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
  const struct {
    const char *name;
    QString title;
    QString caption;
  } cases[] = {
      {"short", QStringLiteral("Home"), QStringLiteral("Home")},
      {"exactly forty", forty, forty},
      {"fifty", forty + QString(10, u'!'), forty + QStringLiteral("...")},
      {"ampersand", QStringLiteral("Q&A"), QStringLiteral("Q&&A")},
      {"ampersand in a long title", QStringLiteral("A&B") + QString(47, u'c'),
       QStringLiteral("A&&B") + QString(37, u'c') + QStringLiteral("...")},
      // The cut falls inside a doubled "&": the last letter kept is the "&".
      {"ampersand at the cut", QString(39, u'a') + QStringLiteral("&tail"),
       QString(39, u'a') + QStringLiteral("&&...")},
      // The 40th unit is the first half of a pair: the pair goes whole.
      {"pair at the cut", QString(39, u'a') + smile + QStringLiteral("tail"),
       QString(39, u'a') + QStringLiteral("...")},
      {"empty", QString(), QString()},
  };
  for (const auto &c : cases)
    EXPECT_EQ(TravelMenuCaption(c.title), c.caption) << c.name;
}
