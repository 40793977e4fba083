// The bands' layout and the bars' buttons as kept in Browser.ini: what a
// saved file restores, what a save writes back, and the design order Reset
// returns to.
#include "chrome/ToolBarLayout.h"
#include "TestEnv.h"
#include "settings/IniFile.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace ToolBarLayout;

namespace {

// The path comes from a source-directory macro set for the build, so the fixture is read where it
// lies in the source tree.
const QString kFixture = QStringLiteral(KOVRA_TEST_SOURCE_DIR "/data/Browser-toolbars.ini");

// The bands as the window builds them.
Bands designBands() {
  // Every band starts 580 wide; later tests expect 580 for any band a load leaves untouched.
  return {{"tlbMainMenu", 580, false, true},
          {"tlbStandardBtn", 580, false, true},
          {"tlbUrlBox", 580, true, true},
          {"tlbLinks", 580, false, true}};
}

QStringList names(const Bands &bands) {
  QStringList list;
  for (const Band &b : bands)
    list << b.name;
  return list;
}

QStringList names(const Buttons &buttons) {
  QStringList list;
  for (const Button &b : buttons)
    list << (b.visible ? b.name : "-" + b.name);
  return list;
}

Buttons standardButtons() {
  Buttons list;
  for (const char *n : {"ToolBtn_Back", "ToolBtn_Forward", "ToolBtn_Stop", "ToolBtn_Refresh",
                        "ToolBtn_Home", "ToolBtn_ExtTools"})
    list << Button{n, true, -1, false};
  // Records this list as the design order that ResetButtons later restores.
  RememberDefaultButtons(list);
  return list;
}

IniFile iniWith(const QByteArray &text) {
  IniFile ini;
  // Parsed from text in memory, so each case needs no file on disk.
  ini.parse(text);
  return ini;
}

TEST(ToolBarLayout, SavedFileRestoresOrderBreaksWidthsAndVisibility) {
  const IniFile ini(kFixture);
  Bands bands = designBands();
  EXPECT_TRUE(LoadCoolBarLayout(ini, "ToolBar", bands));

  EXPECT_EQ(names(bands), QStringList({"tlbUrlBox", "tlbStandardBtn", "tlbMainMenu", "tlbLinks"}));
  const QVector<int> widths{412, 230, 300, 580};
  const QVector<bool> breaks{false, false, true, false};
  const QVector<bool> visible{true, true, true, false};
  for (int i = 0; i < bands.size(); ++i) {
    EXPECT_EQ(bands[i].width, widths[i]) << i;
    EXPECT_EQ(bands[i].brk, breaks[i]) << i;
    EXPECT_EQ(bands[i].visible, visible[i]) << i;
  }
}

TEST(ToolBarLayout, SaveWritesWhatLoadReadsAndKeepsTheRestOfTheFile) {
  // The load and save run on a temporary copy so the fixture itself is never written.
  const QString path = QDir::temp().filePath("kovra-toolbar-roundtrip.ini");
  QFile::remove(path);
  ASSERT_TRUE(QFile::copy(kFixture, path));
  // The copy is made owner-writable, since a copy of a read-only source file may keep read-only
  // permissions and the save would then fail.
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  {
    IniFile ini(path);
    Bands bands = designBands();
    LoadCoolBarLayout(ini, "ToolBar", bands);
    SaveCoolBarLayout(ini, "ToolBar", bands);
    ASSERT_TRUE(ini.save());
  }
  const IniFile saved(path);
  const IniFile original(kFixture);
  for (const QString &key : original.keys("ToolBar"))
    EXPECT_EQ(saved.readString("ToolBar", key, {}), original.readString("ToolBar", key, {}))
        << key.toStdString();
  // Four keys, one per band, so the save writes no more entries than the fixture had.
  EXPECT_EQ(saved.keys("ToolBar").size(), 4);
  // Sections other than ToolBar, and the button section, come through the save unchanged.
  EXPECT_EQ(saved.readString("Location", "ShowLogoPanel", {}), "0");
  EXPECT_EQ(saved.readString("tlbStandardBtn", "ToolBtn_Back", {}), "0");
  QFile::remove(path);
}

TEST(ToolBarLayout, WidthsAndBreaksStandAfterLaterMoves) {
  // Each entry moves a band over the place of one named before it: a width
  // or break given with the earlier entry still belongs to its own band.
  Bands bands = designBands();
  LoadCoolBarLayout(iniWith("[ToolBar]\n"
                            "0=tlbLinks,3,111,1,1\n"
                            "1=tlbMainMenu,0,222,0,1\n"
                            "2=tlbUrlBox,1,333,1,1\n"
                            "3=tlbStandardBtn,0,444,0,1\n"),
                    "ToolBar", bands);
  EXPECT_EQ(names(bands), QStringList({"tlbStandardBtn", "tlbMainMenu", "tlbUrlBox", "tlbLinks"}));
  EXPECT_EQ(bands[0].width, 444);
  EXPECT_EQ(bands[1].width, 222);
  EXPECT_EQ(bands[2].width, 333);
  EXPECT_TRUE(bands[2].brk);
  EXPECT_EQ(bands[3].width, 111);
  EXPECT_TRUE(bands[3].brk);
  EXPECT_FALSE(bands[0].brk);
}

TEST(ToolBarLayout, MalformedEntryEndsTheLoadKeepingWhatCameBefore) {
  struct Case {
    const char *text;
    bool complete;
    QStringList order;
    int urlBoxWidth;
  };
  const Case cases[] = {
      {"[ToolBar]\n0=tlbUrlBox,0,90,0,1\n1=tlbLinks,one,50,0,1\n2=tlbMainMenu,3,70,0,1\n",
       false,
       {"tlbUrlBox", "tlbMainMenu", "tlbStandardBtn", "tlbLinks"},
       90},
      {"[ToolBar]\n0=tlbUrlBox,0,wide,0,1\n",
       false,
       {"tlbMainMenu", "tlbStandardBtn", "tlbUrlBox", "tlbLinks"},
       580},
      // A band the window no longer has changes nothing.
      {"[ToolBar]\n0=tlbGone,0,10,1,0\n1=tlbUrlBox,0,77,0,1\n",
       true,
       {"tlbUrlBox", "tlbMainMenu", "tlbStandardBtn", "tlbLinks"},
       77},
      {"[Other]\nx=1\n", true, {"tlbMainMenu", "tlbStandardBtn", "tlbUrlBox", "tlbLinks"}, 580},
  };
  for (const Case &c : cases) {
    Bands bands = designBands();
    EXPECT_EQ(LoadCoolBarLayout(iniWith(c.text), "ToolBar", bands), c.complete) << c.text;
    EXPECT_EQ(names(bands), c.order) << c.text;
    EXPECT_EQ(bands[BandIndexOfControl("tlbUrlBox", bands)].width, c.urlBoxWidth) << c.text;
  }
}

TEST(ToolBarLayout, BandIndexOfControlIsExactAndZeroWhenMissing) {
  const Bands bands = designBands();
  EXPECT_EQ(BandIndexOfControl("tlbLinks", bands), 3);
  // A name differing only in case and a missing name both give 0, the same index as the first
  // band.
  EXPECT_EQ(BandIndexOfControl("TLBLINKS", bands), 0);
  EXPECT_EQ(BandIndexOfControl("nothing", bands), 0);
}

TEST(ToolBarLayout, ButtonSectionListingSomeButtonsPutsThemFirst) {
  struct Case {
    const char *section;
    QStringList order;
  };
  const Case cases[] = {
      // The fixture's own section: listed buttons take places 0..2, the
      // rest follow in their old order.
      {nullptr,
       {"ToolBtn_Home", "-ToolBtn_Back", "ToolBtn_Stop", "ToolBtn_Forward", "ToolBtn_Refresh",
        "ToolBtn_ExtTools"}},
      // An unknown name still uses up its place.
      {"[tlbStandardBtn]\nToolBtn_Gone=1\nToolBtn_ExtTools=0\n",
       {"ToolBtn_Back", "-ToolBtn_ExtTools", "ToolBtn_Forward", "ToolBtn_Stop", "ToolBtn_Refresh",
        "ToolBtn_Home"}},
      // Names compare exactly.
      {"[tlbStandardBtn]\ntoolbtn_home=0\n",
       {"ToolBtn_Back", "ToolBtn_Forward", "ToolBtn_Stop", "ToolBtn_Refresh", "ToolBtn_Home",
        "ToolBtn_ExtTools"}},
      {"[tlbStandardBtn]\n",
       {"ToolBtn_Back", "ToolBtn_Forward", "ToolBtn_Stop", "ToolBtn_Refresh", "ToolBtn_Home",
        "ToolBtn_ExtTools"}},
  };
  for (const Case &c : cases) {
    Buttons buttons = standardButtons();
    LoadToolBarButtons(c.section ? iniWith(c.section) : IniFile(kFixture), "tlbStandardBtn",
                       buttons);
    // A failing case prints either its section text or "fixture".
    EXPECT_EQ(names(buttons), c.order) << (c.section ? c.section : "fixture");
  }
}

TEST(ToolBarLayout, ButtonsRoundTripThroughTheirSection) {
  Buttons buttons = standardButtons();
  buttons[2].visible = false;
  // After hiding Stop and moving Home to the front, the order is Home, Back, Forward, -Stop,
  // Refresh, ExtTools.
  MoveButton(buttons, 4, 0);
  IniFile ini = iniWith("[tlbStandardBtn]\nOld=1\n[Other]\nkeep=1\n");
  SaveToolBarButtons(ini, "tlbStandardBtn", buttons);
  // The save replaces the whole section, so a key it does not write is gone while other sections
  // stay.
  EXPECT_FALSE(ini.valueExists("tlbStandardBtn", "Old"));
  EXPECT_EQ(ini.readString("Other", "keep", {}), "1");

  Buttons fresh = standardButtons();
  // The saved text is reparsed and loaded onto a fresh design list, which must reproduce the
  // edited order and visibility.
  LoadToolBarButtons(iniWith(ini.serialize()), "tlbStandardBtn", fresh);
  EXPECT_EQ(names(fresh), names(buttons));
}

TEST(ToolBarLayout, ResetRestoresTheDesignOrderWithEveryButtonShown) {
  Buttons buttons = standardButtons();
  const QStringList design = names(buttons);
  LoadToolBarButtons(iniWith("[tlbStandardBtn]\nToolBtn_ExtTools=0\nToolBtn_Home=1\n"
                             "ToolBtn_Back=0\n"),
                     "tlbStandardBtn", buttons);
  // Makes sure the load really changed the list, so the reset below is actually tested.
  ASSERT_NE(names(buttons), design);
  ResetButtons(buttons);
  EXPECT_EQ(names(buttons), design);
}

} // namespace
