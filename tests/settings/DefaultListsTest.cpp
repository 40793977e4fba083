/*
 * Pins the built-in web proxy list, the popup filters and the search template, and checks how they
 * are written into an IniFile. WriteDefaultWebProxies appends after keys already present.
 * WriteMissingDefaultLists fills only the sections missing from the file on disk and leaves a
 * section that exists but is empty as it is.
 */
#include "settings/DefaultLists.h"

#include "settings/IniFile.h"

#include "TestEnv.h"

#include <QUrl>
#include <gtest/gtest.h>

TEST(DefaultLists, WebProxiesInMenuOrder) {
  const QVector<WebProxyEntry> &list = DefaultWebProxies();
  // The 22 entries include one '-' separator at index 19; the spots below sample the list rather
  // than restate it.
  ASSERT_EQ(list.size(), 22);
  const struct {
    int index;
    const char *title, *ending;
  } spots[] = {
      {0, "Spanish to English", "&url=%s&lp=es_en"},
      {5, "Portugese to English", "&lp=pt_en"},
      {14, "English to Portugese", "&lp=en_pt"},
      {18, "German to French", "&lp=de_fr"},
      {19, "-", "-"},
      {20, "SafeWeb", "/o/_i:_o(154):%s"},
      {21, "English  -> Chinese", "/translate?url=%s"},
  };
  // Only the end of each template is compared, which pins the language pair or the place of %s.
  for (const auto &s : spots) {
    EXPECT_EQ(list[s.index].title, s.title);
    EXPECT_TRUE(list[s.index].urlTemplate.endsWith(s.ending))
        << qPrintable(list[s.index].urlTemplate);
  }
  // Each real entry must take exactly one %s. Putting a sample page address in its place must give
  // a valid URL with a host.
  for (const WebProxyEntry &e : list) {
    if (e.title == "-")
      continue;
    EXPECT_EQ(e.urlTemplate.count("%s"), 1) << qPrintable(e.title);
    const QUrl url(QString(e.urlTemplate).replace("%s", "http://page.example/"));
    EXPECT_TRUE(url.isValid() && !url.host().isEmpty()) << qPrintable(e.title);
  }
}

TEST(DefaultLists, WrittenProxiesReadBackFromTheFile) {
  TestEnv env;
  IniFile ini(env.home() + "Browser.ini");
  ini.writeString("WebProxy", "Mine", "http://mine.example/?u=%s");
  WriteDefaultWebProxies(ini, "WebProxy");
  ASSERT_TRUE(ini.save());

  const IniFile back(env.home() + "Browser.ini");
  // Section lookup ignores case, so 'webproxy' finds the section written as 'WebProxy'.
  const QStringList keys = back.keys("webproxy");
  // 23 is the user's own entry, kept first, plus the 22 defaults appended in list order.
  ASSERT_EQ(keys.size(), 23);
  EXPECT_EQ(keys.first(), "Mine");
  for (int i = 0; i < 22; ++i) {
    const WebProxyEntry &e = DefaultWebProxies()[i];
    EXPECT_EQ(keys[i + 1], e.title);
    EXPECT_EQ(back.readString("WebProxy", e.title, ""), e.urlTemplate);
  }
}

TEST(DefaultLists, PopupFiltersAndSearch) {
  const QVector<QString> &filters = DefaultPopupFilters();
  ASSERT_EQ(filters.size(), 13);
  EXPECT_EQ(filters.first(), "http://*/pop.htm");
  EXPECT_EQ(filters[7], "http://ad?.portal-three.example/");
  for (const QString &f : filters)
    EXPECT_TRUE(f.startsWith("http://")) << qPrintable(f);
  // A real search service, reached over https.
  EXPECT_TRUE(DefaultSearchTemplate().startsWith("https://"));
  EXPECT_TRUE(DefaultSearchTemplate().endsWith("?q=%s"));
}

TEST(DefaultLists, MissingListsAreWrittenButAnEmptySectionIsKept) {
  TestEnv env;
  const QString path = env.home() + "Browser.ini";
  // A fresh file gets both lists.
  ASSERT_TRUE(WriteMissingDefaultLists(path));
  IniFile fresh(path);
  // The different spellings, 'WebProxy' and 'popupfilterlist', show that section names match
  // without case. The popup filters are stored under numeric keys starting at "0".
  EXPECT_EQ(fresh.keys("WebProxy").size(), 22);
  EXPECT_EQ(fresh.keys("popupfilterlist").size(), 13);
  EXPECT_EQ(fresh.readString("PopupFilterList", "0", ""), "http://*/pop.htm");

  // A user who emptied the proxy list keeps it empty; other keys survive.
  TestEnv::writeFile(path, "[Option]\nStartUpMode=3\n[webproxy]\n[PopupFilterList]\n0=x\n");
  // Here [webproxy] exists with no keys and PopupFilterList holds one key, so neither is refilled.
  // Whether the section is present decides, not how many keys it has.
  ASSERT_TRUE(WriteMissingDefaultLists(path));
  IniFile kept(path);
  EXPECT_TRUE(kept.keys("WebProxy").isEmpty());
  EXPECT_EQ(kept.keys("PopupFilterList"), QStringList({"0"}));
  // Unrelated sections survive the rewrite: StartUpMode still reads 3, not the default 1.
  EXPECT_EQ(kept.readInteger("Option", "StartUpMode", 1), 3);
}
