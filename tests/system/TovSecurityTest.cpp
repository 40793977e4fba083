// Security zones by our own rules and the zone map in System.ini.
#include "system/TovSecurity.h"
#include "TestEnv.h"
#include "settings/AppPaths.h"

#include <QUrl>
#include <gtest/gtest.h>

TEST(TovSecurity, ZoneRules) {
  const QHash<QString, int> map{
      {"trusted.example.com", 2}, {"bad.example", 4}, {"intranet-site.org", 1}, {"192.168.1.9", 4}};
  const struct {
    const char *url;
    int zone;
  } cases[] = {
      {"file:///home/u/page.html", 0},
      {"http://intranet/", 1},
      {"http://localhost:8080/", 1},
      {"http://192.168.0.7/", 1},
      {"http://10.1.2.3/", 1},
      {"http://172.20.0.1/", 1},
      {"http://172.32.0.1/", 3}, // just outside 172.16/12
      {"http://127.0.0.1:5000/", 1},
      {"http://[::1]/", 1},
      {"http://[fe80::1]/", 1},
      {"http://[2001:db8::1]/", 3},
      {"https://trusted.example.com/x", 2},
      {"https://www.TRUSTED.example.com/", 2}, // a sub-domain of a listed site
      {"http://bad.example/", 4},
      {"http://notbad.example/", 3}, // a different name, not a sub-domain
      {"http://192.168.1.9/", 4},    // the map beats the intranet guess
      {"http://intranet-site.org/", 1},
      {"http://www.example.com/", 3},
      {"http://8.8.8.8/", 3},
      {"about:blank", 3},
  };
  for (const auto &c : cases)
    EXPECT_EQ(TovSecurity::ZoneFor(QUrl(c.url), map), c.zone) << c.url;
}

TEST(TovSecurity, ReadsAndChangesTheZoneMapInSystemIni) {
  TestEnv env;
  InitAppPaths(QString());
  TestEnv::writeFile(SystemIniPath(), "[ZoneMap]\n"
                                      "good.example=2\n"
                                      "https://Listed.example/some/page=4\n"
                                      "internet.example=3\n"
                                      "odd.example=7\n"
                                      "word.example=abc\n");
  TovSecurity sec;
  EXPECT_EQ(sec.ZoneIndex(), 3);
  EXPECT_EQ(sec.URL(), "about:blank");

  sec.setURL("http://good.example/a");
  EXPECT_EQ(sec.ZoneIndex(), 2);
  EXPECT_EQ(sec.ZoneDisplayName(), "Trusted sites");
  EXPECT_EQ(sec.MapUrlToZone("http://listed.example/"), 4); // a whole address keys its host
  // Only 1, 2 and 4 can be given to a site; other values are ignored.
  EXPECT_EQ(sec.MapUrlToZone("http://internet.example/"), 3);
  EXPECT_EQ(sec.MapUrlToZone("http://odd.example/"), 3);
  EXPECT_EQ(sec.MapUrlToZone("http://word.example/"), 3);

  // Changes by the menu actions, and by hand in the file, are seen at once.
  ASSERT_TRUE(sec.SetZoneMapping("http://new.example/page.html?x=1", 4, false));
  EXPECT_EQ(sec.MapUrlToZone("http://new.example/"), 4);
  EXPECT_TRUE(TestEnv::readFile(SystemIniPath()).contains("new.example=4"));
  ASSERT_TRUE(sec.SetZoneMapping("http://new.example/", 2, true)); // not in that zone: stays
  EXPECT_EQ(sec.MapUrlToZone("http://new.example/"), 4);
  ASSERT_TRUE(sec.SetZoneMapping("http://new.example/", 4, true));
  EXPECT_EQ(sec.MapUrlToZone("http://new.example/"), 3);
  EXPECT_FALSE(sec.SetZoneMapping("http://x.example/", 3, false));
  EXPECT_FALSE(sec.SetZoneMapping("about:blank", 1, false));

  TestEnv::writeFile(SystemIniPath(), "[ZoneMap]\ngood.example=4\nmore.example=1\n");
  EXPECT_EQ(sec.MapUrlToZone("http://good.example/"), 4);
}
