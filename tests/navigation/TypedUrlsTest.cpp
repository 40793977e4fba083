// The typed-address list of System.ini: which values load, what a store
// writes, and how a committed address moves to the top.
#include "navigation/TypedUrls.h"

#include "TestEnv.h"
#include "settings/IniFile.h"

#include <gtest/gtest.h>

namespace {
IniFile parsed(const QByteArray &text) {
  IniFile ini;
  ini.parse(text);
  return ini;
}

QStringList numbered(int count) {
  QStringList list;
  for (int i = 1; i <= count; ++i)
    list << QString("http://site%1.example/").arg(i);
  return list;
}
} // namespace

TEST(TypedUrls, LoadReadsUrl1ToUrl25InNumberOrderAndClosesGaps) {
  // Numbers 1, 3 and 26: value 26 is never read; an empty value is skipped.
  IniFile ini = parsed("[TypedURLs]\nUrl26=twenty-six\nUrl3=three\nUrl2=\nUrl1=one\n"
                       "Url01=leading zero\n");
  EXPECT_EQ(TypedUrls::Load(ini), (QStringList{"one", "three"}));
  EXPECT_TRUE(TypedUrls::Load(parsed("[Other]\nUrl1=x\n")).isEmpty());
}

TEST(TypedUrls, StoreWritesTheFirst25AndNothingStaleReadsBack) {
  IniFile ini = parsed("[TypedURLs]\nUrl1=a\nUrl3=c\nUrl26=kept\n[Main]\nStart Page=home\n");
  // A list loaded with a gap stores closed up: the old Url3 must not come
  // back as a second copy of "c".
  TypedUrls::Store(TypedUrls::Load(ini), ini);
  EXPECT_EQ(TypedUrls::Load(ini), (QStringList{"a", "c"}));
  EXPECT_FALSE(ini.valueExists("TypedURLs", "Url3"));

  TypedUrls::Store(numbered(30), ini);
  EXPECT_EQ(TypedUrls::Load(ini), numbered(25));
  EXPECT_EQ(ini.readString("TypedURLs", "Url25", {}), "http://site25.example/");
  // Past the 25 values the list never touches anything.
  EXPECT_EQ(ini.readString("TypedURLs", "Url26", {}), "kept");
  EXPECT_EQ(ini.readString("Main", "Start Page", {}), "home");
}

TEST(TypedUrls, AnEmptyCommitIsStoredEmptyAndSkippedOnLoad) {
  QStringList list{"a"};
  TypedUrls::MoveToTop(list, "");
  IniFile ini;
  TypedUrls::Store(list, ini);
  EXPECT_TRUE(ini.valueExists("TypedURLs", "Url1"));
  EXPECT_EQ(TypedUrls::Load(ini), QStringList{"a"});
}

TEST(TypedUrls, MoveToTop) {
  const QStringList six{"e0", "e1", "e2", "e3", "e4", "e5"};
  struct Case {
    const char *name;
    QString url;
    QStringList expected;
  } cases[] = {
      {"entry 5 goes first, 0..4 shift down", "e5", {"e5", "e0", "e1", "e2", "e3", "e4"}},
      {"the top entry stays", "e0", six},
      {"a new address is inserted at the top", "new", {"new", "e0", "e1", "e2", "e3", "e4", "e5"}},
      {"the comparison is case-sensitive", "E5", {"E5", "e0", "e1", "e2", "e3", "e4", "e5"}},
  };
  for (const Case &c : cases) {
    QStringList list = six;
    TypedUrls::MoveToTop(list, c.url);
    EXPECT_EQ(list, c.expected) << c.name;
  }
  // Only the first of two equal entries moves.
  QStringList twice{"a", "b", "a"};
  TypedUrls::MoveToTop(twice, "b");
  EXPECT_EQ(twice, (QStringList{"b", "a", "a"}));
}

TEST(TypedUrls, ClearRemovesTheValuesButCreatesNothing) {
  IniFile none = parsed("[Main]\nStart Page=home\n");
  EXPECT_FALSE(TypedUrls::Clear(none));
  EXPECT_FALSE(none.sectionExists("TypedURLs"));

  IniFile ini = parsed("[TypedURLs]\nUrl1=a\nUrl7=b\nUrl26=c\nOther=d\n");
  EXPECT_TRUE(TypedUrls::Clear(ini));
  EXPECT_EQ(ini.keys("TypedURLs"), (QStringList{"Url26", "Other"}));
}

TEST(TypedUrls, FilesAreReadAfreshAndWrittenWhole) {
  TestEnv env;
  const QString path = env.home() + "System.ini";
  EXPECT_TRUE(TypedUrls::LoadFile(path).isEmpty());
  EXPECT_TRUE(TypedUrls::ClearFile(path)); // nothing to clear, nothing written
  EXPECT_TRUE(TestEnv::readFile(path).isEmpty());

  TestEnv::writeFile(path, "[ZoneMap]\nintranet.example=1\n");
  ASSERT_TRUE(TypedUrls::StoreFile({"x", "y"}, path));
  EXPECT_EQ(TestEnv::readFile(path),
            "[ZoneMap]\nintranet.example=1\n[TypedURLs]\nUrl1=x\nUrl2=y\n");
  ASSERT_TRUE(TypedUrls::ClearFile(path));
  EXPECT_TRUE(TypedUrls::LoadFile(path).isEmpty());
  EXPECT_TRUE(TestEnv::readFile(path).startsWith("[ZoneMap]\nintranet.example=1\n"));
}
