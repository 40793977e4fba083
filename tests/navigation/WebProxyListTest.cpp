// The web proxy list of Browser.ini and the address each item opens.
#include "navigation/WebProxyList.h"

#include "TestEnv.h"
#include "settings/IniFile.h"

#include <gtest/gtest.h>

// Items come back in file order, not sorted. "Empty=" yields no item, "-=-" becomes a separator,
// and a file without the section gives an empty list.
TEST(WebProxyList, ReadKeepsFileOrderSkipsEmptyValuesAndKnowsSeparators) {
  IniFile ini;
  ini.parse("[WebProxy]\nZeta=http://z.example/?u=%s\nEmpty=\n-=-\nAlpha=http://a.example/%s\n");
  const QVector<WebProxyItem> items = WebProxyList::Read(ini);
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items[0].caption, "Zeta");
  EXPECT_EQ(items[0].urlTemplate, "http://z.example/?u=%s");
  EXPECT_TRUE(items[1].isSeparator());
  EXPECT_EQ(items[2].caption, "Alpha");
  EXPECT_TRUE(WebProxyList::Read(IniFile()).isEmpty());
}

TEST(WebProxyList, AddressForTheThreeKindsOfBoxText) {
  const QString t = "http://proxy.example/get?u=%s&again=%S";
  struct Case {
    const char *name;
    const char *box;
    const char *expected;
  } cases[] = {
      {"a blank page drops the marker", "About:Blank", "http://proxy.example/get?u=&again="},
      {"the cancelled page hands on the address after its '#'",
       "res://engine/navCancl.htm#http://wanted.example/a b", // nothing escaped
       "http://proxy.example/get?u=http://wanted.example/a b&again=http://wanted.example/a b"},
      {"a text without a scheme gains http://", "site.example/page",
       "http://proxy.example/get?u=http://site.example/page&again=http://site.example/page"},
      {"an address goes in as it is", "https://s.example/?q=1",
       "http://proxy.example/get?u=https://s.example/?q=1&again=https://s.example/?q=1"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(WebProxyList::AddressFor(t, c.box), c.expected) << c.name;
}
