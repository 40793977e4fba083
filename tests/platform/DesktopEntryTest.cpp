/*
 * Checks that DesktopEntryTarget returns a Link entry's URL, or the program path from an
 * Application entry's Exec line, and an empty string for any other file. Each case is written to
 * its own file in a shared TestEnv folder and read straight back.
 */
#include "platform/DesktopEntry.h"

#include "support/TestEnv.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(DesktopEntryTarget, ReadsLinkAndApplicationEntries) {
  TestEnv env;
  // The cases show these rules. Only keys inside the [Desktop Entry] group count. Key names
  // compare with case. Localised variants such as URL[de] are skipped. The first matching key
  // wins. From Exec, field codes are dropped and only the first remaining word is returned. A
  // missing or other Type gives an empty result.
  const struct {
    const char *name;
    QByteArray content;
    QString expected;
  } cases[] = {
      {"Link", "[Desktop Entry]\nType=Link\nName=Site\nURL=https://a.example/\n",
       "https://a.example/"},
      {"LinkWithCommentsAndSpaces",
       "# made by hand\n\n[Desktop Entry]\r\nType = Link\r\n# URL=https://old/\r\n"
       "URL = https://b.example/?q=1\r\n",
       "https://b.example/?q=1"},
      {"LinkWithoutUrl", "[Desktop Entry]\nType=Link\n", ""},
      {"KeysCompareWithCase", "[Desktop Entry]\nType=Link\nurl=https://x/\n", ""},
      {"LocalisedKeyIgnored",
       "[Desktop Entry]\nType=Link\nURL[de]=https://de/\nURL=https://c.example/\n",
       "https://c.example/"},
      {"FirstKeyStands", "[Desktop Entry]\nType=Link\nURL=https://first/\nURL=https://second/\n",
       "https://first/"},
      {"ApplicationDropsFieldCodes", "[Desktop Entry]\nType=Application\nExec=kovra %u\n", "kovra"},
      {"ApplicationQuotedProgram",
       "[Desktop Entry]\nType=Application\nExec=\"/opt/My App/bin/app\" --new %U\n",
       "/opt/My App/bin/app"},
      // The string escape (\\ -> \) comes first, then Exec's own (\" -> ").
      {"ApplicationEscapesInQuotes",
       "[Desktop Entry]\nType=Application\nExec=\"/opt/q\\\\\"x\\\\$\" %f\n", "/opt/q\"x$"},
      {"ApplicationPercentEscape", "[Desktop Entry]\nType=Application\nExec=/opt/100%%/app %F\n",
       "/opt/100%/app"},
      {"ApplicationFieldCodeFirst", "[Desktop Entry]\nType=Application\nExec=%k /usr/bin/tool\n",
       "/usr/bin/tool"},
      {"ApplicationWithoutExec", "[Desktop Entry]\nType=Application\n", ""},
      {"OtherType", "[Desktop Entry]\nType=Directory\nURL=https://x/\nExec=x\n", ""},
      {"NoType", "[Desktop Entry]\nURL=https://x/\n", ""},
      {"ActionGroupsIgnored",
       "[Desktop Entry]\nType=Application\nExec=main-app\n[Desktop Action new]\nExec=other\n",
       "main-app"},
      {"OtherGroupOnly", "[Desktop Action x]\nType=Link\nURL=https://x/\n", ""},
      {"KeysBeforeAnyGroup", "Type=Link\nURL=https://x/\n", ""},
      {"Empty", "", ""},
  };
  for (const auto &c : cases) {
    // Naming each file after its case lets a failure message point straight at the file that was
    // read.
    const QString path = env.path(QString("entries/%1.desktop").arg(c.name));
    TestEnv::writeFile(path, c.content);
    EXPECT_EQ(DesktopEntryTarget(path), c.expected) << c.name;
  }
}

// A folder named like an entry reads like a missing file: both give an empty string.
TEST(DesktopEntryTarget, UnreadableIsEmpty) {
  TestEnv env;
  QDir().mkpath(env.path("folder.desktop"));
  EXPECT_EQ(DesktopEntryTarget(env.path("missing.desktop")), "");
  EXPECT_EQ(DesktopEntryTarget(env.path("folder.desktop")), "");
}

} // namespace
