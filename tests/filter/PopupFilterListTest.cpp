// The popup filter list: how it reads and writes its section, which entries
// match, and what adding an entry does.
#include "filter/PopupFilterList.h"
#include "settings/DefaultLists.h"
#include "settings/IniFile.h"

#include <gtest/gtest.h>

namespace {
IniFile iniOf(const char *text) {
  IniFile ini;
  ini.parse(QByteArray(text));
  return ini;
}

PopupFilterList listOf(const QStringList &entries) {
  PopupFilterList list;
  list.setEntries(entries);
  return list;
}
} // namespace

TEST(PopupFilterList, LoadsEntriesTrimmedLowercasedAndSorted) {
  IniFile ini = iniOf("[PopupFilterList]\n"
                      "0=  HTTP://Zed.Example/  \n"
                      "1=#HTTP://Off.Example/\n"
                      "2=http://Ads.example/\n"
                      "3=\n");
  PopupFilterList list;
  // Load returns false when the section exists, even if it needs trimming or sorting.
  EXPECT_FALSE(list.Load(ini));
  EXPECT_EQ(list.entries(), QStringList({"", "#http://off.example/", "http://ads.example/",
                                         "http://zed.example/"}));
}

TEST(PopupFilterList, AMissingSectionGetsTheDefaultsButAnEmptyOneStaysEmpty) {
  IniFile fresh = iniOf("[Option]\nPopupFilter_Enable=1\n");
  PopupFilterList list;
  // With no section, Load writes the defaults into the ini under keys 0, 1, 2 and so on, and
  // returns true.
  EXPECT_TRUE(list.Load(fresh));
  const QVector<QString> &defaults = DefaultPopupFilters();
  ASSERT_EQ(fresh.keys("PopupFilterList").size(), defaults.size());
  for (int i = 0; i < defaults.size(); ++i)
    EXPECT_EQ(fresh.readString("PopupFilterList", QString::number(i), QString()), defaults[i]);
  EXPECT_EQ(list.entries().size(), defaults.size());
  EXPECT_TRUE(list.Matches("http://host.example/dir/pop.htm?id=1"));

  // An empty section that is present counts as the user's list: no defaults are added and the
  // section stays empty.
  IniFile emptied = iniOf("[PopupFilterList]\n[Option]\n");
  EXPECT_FALSE(list.Load(emptied));
  EXPECT_TRUE(list.entries().isEmpty());
  EXPECT_TRUE(emptied.keys("PopupFilterList").isEmpty());
}

TEST(PopupFilterList, MatchesEnabledEntriesAsPrefixes) {
  struct Case {
    QStringList entries;
    const char *url;
    bool matches;
  };
  const Case cases[] = {
      {{"http://*/pop.htm"}, "http://a.example/x/pop.htm?id=2", true},
      {{"http://*popup"}, "http://a.example/popup-window.html", true},
      {{"#http://*popup"}, "http://a.example/popup-window.html", false},
      {{"#http://*popup", "http://*popup"}, "http://a.example/popup", true},
      {{"http://ads.example/"}, "HTTP://ADS.Example/Banner", true}, // the address is lowercased
      {{"HTTP://ADS.EXAMPLE/"}, "http://ads.example/banner", true}, // and so is the entry
      {{"http://ads.example/"}, "http://other.example/", false},
      {{"http://ad?.example/"}, "http://ad.example/", false},
      {{""}, "http://anything.example/at/all", true}, // an empty entry is "*"
      {{""}, "about:blank", false},                   // which never covers a blank page
      {{"*"}, "About:Blank", false},
      {{"about:*"}, "about:blank", false},
      {{}, "http://a.example/", false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(listOf(c.entries).Matches(QString::fromUtf8(c.url)), c.matches)
        << c.url << " against \"" << c.entries.join("\", \"").toStdString() << "\"";
}

// Five old keys give way to three, renumbered from 0 in sorted order, so no stale key 3 or 4 is
// left.
TEST(PopupFilterList, SaveReplacesTheSectionWithTheSortedEntries) {
  IniFile ini = iniOf("[PopupFilterList]\n0=a\n1=b\n2=c\n3=d\n4=e\n[Option]\nx=1\n");
  const PopupFilterList list = listOf({"http://zed.example/", "#http://off.example/", ""});
  list.Save(ini);
  EXPECT_EQ(ini.keys("PopupFilterList"), QStringList({"0", "1", "2"}));
  EXPECT_EQ(ini.readString("PopupFilterList", "0", "?"), "");
  EXPECT_EQ(ini.readString("PopupFilterList", "1", "?"), "#http://off.example/");
  EXPECT_EQ(ini.readString("PopupFilterList", "2", "?"), "http://zed.example/");
  EXPECT_EQ(ini.readString("Option", "x", "?"), "1");

  PopupFilterList again;
  IniFile reread = iniOf(ini.serialize().constData());
  again.Load(reread);
  // Reading back the serialized text yields the same entries, so Save and Load agree.
  EXPECT_EQ(again.entries(), list.entries());
}

TEST(PopupFilterList, AddSkipsEntriesAlreadyThereEvenDisabled) {
  PopupFilterList list = listOf({"http://b.example/", "#http://off.example/"});
  // Duplicates are checked after trimming and lowercasing, and a disabled "#" entry also counts as
  // present, so Add returns false and leaves it disabled.
  EXPECT_FALSE(list.Add("HTTP://B.example/"));
  EXPECT_FALSE(list.Add("http://off.example/"));
  EXPECT_FALSE(list.Matches("http://off.example/page")); // still disabled
  // A new entry is stored trimmed and lowercased, in sorted place.
  EXPECT_TRUE(list.Add("  HTTP://A.Example/Pop  "));
  EXPECT_EQ(list.entries(),
            QStringList({"#http://off.example/", "http://a.example/pop", "http://b.example/"}));
  EXPECT_TRUE(list.Matches("http://a.example/pop?x"));
  EXPECT_FALSE(list.Add("http://a.example/pop"));
}
