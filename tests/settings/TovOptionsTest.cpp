/*
 * Checks how TovOptions is loaded from an IniFile and saved to one: defaults when nothing is
 * stored, a fallback for each unreadable key on its own, the order and text of the keys written
 * back, and a full round trip through the profile file. LoadSettings and SaveSettings take either
 * a record and an IniFile, or no arguments, in which case they work on the global Options and the
 * file at IniPath. loaded() uses the first form on parsed text.
 */
#include "settings/TovOptions.h"

#include "settings/AppPaths.h"
#include "settings/DefaultLists.h"
#include "settings/IniFile.h"

#include "TestEnv.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Parses the text with no file behind it and loads into a fresh record, so nothing on disk is
// read.
TovOptions loaded(const QByteArray &text) {
  IniFile ini;
  ini.parse(text);
  TovOptions o;
  LoadSettings(o, ini);
  return o;
}

} // namespace

TEST(TovOptions, FreshStartWithoutFileGivesDefaults) {
  TestEnv env;
  // TestEnv gives an empty profile with no Browser.ini. Options is reset first because it is
  // global and other tests change it.
  ASSERT_FALSE(QFileInfo::exists(IniPath()));
  Options = TovOptions();
  LoadSettings();
  const TovOptions &o = Options;

  const struct {
    const char *name;
    // int64 columns let 32-bit, 64-bit and bool fields share one table; true and false compare as
    // 1 and 0.
    std::int64_t actual, expected;
  } numbers[] = {
      {"StartUpMode", o.StartUpMode, 1},
      {"TabsMaxWidth", o.TabsMaxWidth, 20},
      {"TabsPosition", o.TabsPosition, 1},
      {"SlideShowInterval", o.SlideShowInterval, 2000},
      {"AutoOffline_Mode", o.AutoOffline_Mode, 2},
      {"AskDefaultBrowserMode", o.AskDefaultBrowserMode, 1},
      {"InactiveTabColor", o.InactiveTabColor, 10986404},
      {"ActiveTabColor", o.ActiveTabColor, 16763837},
      {"InactiveFontColor", o.InactiveFontColor, clWindowText},
      {"ActiveFontColor", o.ActiveFontColor, clWindowText},
      {"PopupsBlocked", o.PopupsBlocked, 0},
      {"CreateBeside", o.CreateBeside, true},
      {"ConfirmCloseAll", o.ConfirmCloseAll, true},
      {"ConfirmClosePopWin", o.ConfirmClosePopWin, false},
      {"SmartPopupFilter_Enable", o.SmartPopupFilter_Enable, true},
      {"PopupFilter_Enable", o.PopupFilter_Enable, false},
      {"FullScreen_AutoHide", o.FullScreen_AutoHide, true},
  };
  for (const auto &n : numbers)
    EXPECT_EQ(n.actual, n.expected) << n.name;
  // -2147483640 is the signed 32-bit value of 0x80000008, so the hex and decimal forms both read
  // back to clWindowText.
  EXPECT_EQ(clWindowText, -2147483640);
  EXPECT_EQ(o.Domain_Ctrl, "http://www.%s.com");
  EXPECT_EQ(o.Domain_Alt, DefaultSearchTemplate());
  EXPECT_TRUE(o.StartUpGroup.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(IniPath())); // loading never writes
}

TEST(TovOptions, BadValuesFallBackPerKey) {
  const struct {
    const char *line;
    std::int32_t tabsMaxWidth;
    TColor activeFontColor;
  } cases[] = {
      {"TabsMaxWidth=0x1E", 30, clWindowText},
      {"TabsMaxWidth=abc", 20, clWindowText},
      {"TabsMaxWidth=", 20, clWindowText},
      {"tabsmaxwidth=-3", -3, clWindowText},
      {"ActiveFontColor=-2147483640", 20, clWindowText},
      {"ActiveFontColor=0x80000008", 20, clWindowText},
      {"ActiveFontColor=255", 20, 255},
      {"ActiveFontColor=red", 20, clWindowText},
  };
  for (const auto &c : cases) {
    // Each case loads one line under an upper-case header. A bad value leaves only that key at its
    // default (TabsMaxWidth 20), while a valid one, hex or negative, is taken as given.
    const TovOptions o = loaded(QByteArray("[OPTION]\n") + c.line + "\n");
    EXPECT_EQ(o.TabsMaxWidth, c.tabsMaxWidth) << c.line;
    EXPECT_EQ(o.ActiveFontColor, c.activeFontColor) << c.line;
  }
}

TEST(TovOptions, GarbageFileLoadsDefaults) {
  QByteArray text = "[Option]\n";
  for (int i = 0; i < 50000; ++i)
    text.append(char((i * 131) % 256));
  // Neither 'StartUpMode' without '=' nor the 1 MB line of nines sets a key, so the checks below
  // expect the defaults.
  text += "\nStartUpMode\n" + QByteArray(1 << 20, '9') + "\n";
  const TovOptions o = loaded(text);
  EXPECT_EQ(o.StartUpMode, 1);
  EXPECT_EQ(o.TabsMaxWidth, 20);
  EXPECT_EQ(o.ActiveTabColor, 16763837);
}

TEST(TovOptions, SaveWritesEveryKeyInOrderKeepingTheRest) {
  IniFile ini;
  // The file already holds TabsMaxWidth, a key that TovOptions does not know and another section.
  ini.parse("[Option]\nTabsMaxWidth=99\nPluginKey=keep\n[WebProxy]\nx=y\n");
  TovOptions o = loaded("");
  o.TabsMaxWidth = 30;
  o.PopupsBlocked = 5000000000LL;
  o.ConfirmCloseApp = false;
  SaveSettings(o, ini);

  const QStringList keys = ini.keys("Option");
  // 62 is the 61 keys SaveSettings writes plus PluginKey. TabsMaxWidth is updated where it stood,
  // and the others are appended after PluginKey in save order, ending with DiscardFloor.
  ASSERT_EQ(keys.size(), 62);
  EXPECT_EQ(keys[0], "TabsMaxWidth"); // replaced in place
  EXPECT_EQ(keys[1], "PluginKey");
  EXPECT_EQ(keys[2], "QuickSavePath");
  EXPECT_EQ(keys.last(), "DiscardFloor");
  EXPECT_EQ(ini.readString("WebProxy", "x", ""), "y");

  const struct {
    // Numbers are written in decimal, bools as 1 or 0, the 64-bit counter in full and an empty
    // string as an empty value.
    const char *key, *text;
  } written[] = {
      {"TabsMaxWidth", "30"}, {"PopupsBlocked", "5000000000"},    {"ConfirmCloseApp", "0"},
      {"CreateBeside", "1"},  {"ActiveFontColor", "-2147483640"}, {"InactiveTabColor", "10986404"},
      {"QuickSavePath", ""},
  };
  for (const auto &w : written)
    EXPECT_EQ(ini.readString("option", w.key, "<missing>"), w.text) << w.key;
}

TEST(TovOptions, EveryFieldSurvivesSaveAndLoadThroughTheProfile) {
  TestEnv env;
  // SaveSettings does not manage [Favorites], which must stay at the top with [Option] added after
  // it.
  TestEnv::writeFile(IniPath(), "[Favorites]\nHome=http://a.example/\n");
  Options = TovOptions();
  LoadSettings();
  Options.PopupsBlocked = 5000000000LL;
  Options.AppRunTimes = 7;
  Options.StartUpGroup = QString::fromUtf8("Gruppe \xC3\xA4");
  Options.Domain_Alt = "http://find.example/?q=%s";
  Options.AllowMultInst = true;
  Options.InactiveTabColor = 0x00FF00;
  // The copy keeps the values set before saving, since Options is reset before the reload.
  const TovOptions before = Options;
  ASSERT_TRUE(SaveSettings());

  Options = TovOptions();
  LoadSettings();
  EXPECT_EQ(Options.PopupsBlocked, 5000000000LL);
  EXPECT_EQ(Options.AppRunTimes, 7);
  EXPECT_EQ(Options.StartUpGroup, before.StartUpGroup);
  EXPECT_EQ(Options.Domain_Alt, before.Domain_Alt);
  EXPECT_TRUE(Options.AllowMultInst);
  EXPECT_EQ(Options.InactiveTabColor, 0x00FF00);
  // A field that was not set keeps its default through the file.
  EXPECT_EQ(Options.TabsMaxWidth, 20);

  // A second save of the same record changes nothing.
  const QByteArray first = TestEnv::readFile(IniPath());
  // Saving the same record again must give identical bytes, so existing keys are updated in place
  // and nothing is appended twice.
  ASSERT_TRUE(SaveSettings());
  EXPECT_EQ(TestEnv::readFile(IniPath()), first);
  EXPECT_TRUE(first.startsWith("[Favorites]\nHome=http://a.example/\n[Option]\n"));
}

TEST(TovOptions, TheSearchDefaultOfEarlyBuildsGivesWayToTheWorkingOne) {
  const struct {
    const char *stored;
    QString expected;
  } cases[] = {
      {"http://search.kovrabrowser.org/search?q=%s", DefaultSearchTemplate()},
      {"http://find.example/?q=%s", "http://find.example/?q=%s"},
      {"", ""}, // emptied on purpose: stays so
  };
  // On load, one particular stored Domain_Alt is replaced by DefaultSearchTemplate. Any other
  // value, including an empty one, is kept.
  for (const auto &c : cases) {
    IniFile ini;
    ini.writeString("Option", "Domain_Alt", c.stored);
    TovOptions o;
    LoadSettings(o, ini);
    EXPECT_EQ(o.Domain_Alt, c.expected) << c.stored;
  }
}
