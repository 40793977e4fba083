// Domain templates: which one Enter applies by the modifiers held, what the
// typed text becomes, and what a broken template tells the user.
#include "navigation/DomainTemplates.h"

#include "TestEnv.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"

#include <gtest/gtest.h>

TEST(DomainTemplates, TheModifiersChooseTheTemplateFirstMatchFirst) {
  using K = DomainTemplateKey;
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier,
                              alt = Qt::AltModifier;
  struct Case {
    Qt::KeyboardModifiers mods;
    K expected;
  } cases[] = {
      {Qt::NoModifier, K::None},
      {Qt::KeypadModifier, K::None}, // Enter on the keypad
      {ctrl, K::Ctrl},
      {shift, K::Shift},
      {alt, K::Alt},
      {ctrl | shift, K::CtrlShift},
      {ctrl | shift | alt, K::CtrlShift},
      {ctrl | alt, K::Ctrl},
      {shift | alt, K::Shift},
      {ctrl | Qt::KeypadModifier, K::Ctrl},
  };
  for (const Case &c : cases)
    EXPECT_EQ(DomainTemplateFor(c.mods), c.expected) << c.mods.toInt();
}

TEST(DomainTemplates, EachKeyReadsItsOwnSetting) {
  TovOptions o;
  LoadSettings(o, IniFile());
  using K = DomainTemplateKey;
  EXPECT_EQ(ApplyDomainTemplate(DomainTemplateOf(o, K::Ctrl), "w").address, "http://www.w.com");
  EXPECT_EQ(ApplyDomainTemplate(DomainTemplateOf(o, K::Shift), "w").address, "http://www.w.net");
  EXPECT_EQ(ApplyDomainTemplate(DomainTemplateOf(o, K::CtrlShift), "w").address,
            "http://www.w.org");
  EXPECT_EQ(DomainTemplateOf(o, K::Alt), o.Domain_Alt);
  EXPECT_TRUE(DomainTemplateOf(o, K::None).isEmpty());
  EXPECT_EQ(DomainTemplateSetting(K::CtrlShift), "Domain_CtrlShift");
}

TEST(DomainTemplates, ApplyPutsTheTextInAsItIs) {
  struct Case {
    const char *tmpl;
    const char *text;
    const char *expected;
  } cases[] = {
      {"http://www.%s.com", "word", "http://www.word.com"},
      {"", "word", ""}, // an empty template empties the box
      {"http://search.example/?q=", "two words", "http://search.example/?q=two words"},
      {"http://x.example/%s/100%%", "a%20b", "http://x.example/a%20b/100%"},
      {"%%s-%s", "t", "%s-t"}, // "%%" is a percent sign, then the marker follows
      {"%s", "", ""},
  };
  for (const Case &c : cases) {
    const AppliedTemplate r = ApplyDomainTemplate(c.tmpl, c.text);
    EXPECT_TRUE(r.ok()) << c.tmpl;
    EXPECT_EQ(r.address, c.expected) << c.tmpl;
  }
}

TEST(DomainTemplates, BrokenFormatsAreFaultsNotGuesses) {
  using F = AppliedTemplate;
  struct Case {
    const char *tmpl;
    F::Fault fault;
    const char *conversion;
  } cases[] = {
      {"http://%s.%s.com", F::SecondMarker, ""},
      {"http://www.%d.com", F::BadConversion, "%d"},
      {"http://q.example/?q=%S", F::BadConversion, "%S"}, // "%s" is appended, "%S" stays
      {"http://q.example/%2Fx?q=%s", F::BadConversion, "%2F"},
      {"http://q.example/?q=%s&x=%", F::LonePercent, ""},
      {"http://q.example/50% off/%s", F::LonePercent, ""},
  };
  for (const Case &c : cases) {
    const AppliedTemplate r = ApplyDomainTemplate(c.tmpl, "w");
    EXPECT_EQ(r.fault, c.fault) << c.tmpl;
    EXPECT_EQ(r.conversion, c.conversion) << c.tmpl;
    EXPECT_TRUE(r.address.isEmpty()) << c.tmpl;
  }
}

TEST(DomainTemplates, TheMessageNamesTheKeysTheSettingAndTheTemplate) {
  const QString tmpl = "http://%d.example/%1";
  const QString message =
      BadTemplateMessage(DomainTemplateKey::Ctrl, tmpl, ApplyDomainTemplate(tmpl, "w"));
  EXPECT_TRUE(message.startsWith("The address template for Ctrl+Enter "
                                 "(Domain_Ctrl = http://%d.example/%1) is not valid: "))
      << message.toStdString();
  EXPECT_TRUE(message.contains("\"%d\" is not allowed")) << message.toStdString();
  EXPECT_TRUE(message.contains("Change Domain_Ctrl in the [Option] section of Browser.ini"))
      << message.toStdString();
  EXPECT_TRUE(
      BadTemplateMessage(DomainTemplateKey::Alt, "%s", ApplyDomainTemplate("%s", "w")).isEmpty());
}

TEST(DomainTemplates, OnlyLeadingBlanksGo) {
  EXPECT_EQ(RemoveLeadingSpaces("  word"), "word");
  EXPECT_EQ(RemoveLeadingSpaces(" word  "), "word  ");
  EXPECT_EQ(RemoveLeadingSpaces("\tword"), "\tword");
  EXPECT_EQ(RemoveLeadingSpaces("   "), "");
}
