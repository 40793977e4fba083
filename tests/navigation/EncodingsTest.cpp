// The rules of the Encoding menu: which encodings "More" lists, in which
// order and groups, and which names mean the same encoding.
#include "navigation/Encodings.h"

#include <gtest/gtest.h>

using Encodings::Entry;

namespace {
QStringList captions(const QList<Entry> &menu) {
  QStringList out;
  for (const Entry &e : menu)
    out << (e.name.isEmpty() ? QStringLiteral("-") : e.label);
  return out;
}
} // namespace

TEST(Encodings, MoreKeepsOnlyRealCharsetNames) {
  const struct {
    const char *name;
    bool shown;
  } cases[] = {
      {"KOI8-R", true},
      {"windows-1251", true},
      {"x-mac$cyrillic", false},
      {"$", false},
      {"_autodetect_all", false},
      {"_autodetect_all_kr", false},
      {"x_autodetect_all", false},
      {"", false},
      {"_autodetect", true},
  };
  for (const auto &c : cases)
    EXPECT_EQ(Encodings::ShownInMore({QStringLiteral("Label"), QString::fromLatin1(c.name)}),
              c.shown)
        << c.name;
}

TEST(Encodings, GroupIsTheLabelUpToItsParenthesis) {
  const struct {
    const char *label;
    const char *group;
  } cases[] = {
      {"Cyrillic (KOI8-R)", "Cyrillic"},
      {"  Central European  (ISO-8859-2)", "Central European"},
      {"Thai", "Thai"},
      {"(Windows)", ""},
      {"Hebrew (ISO-8859-8 (Visual))", "Hebrew"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(Encodings::Group(QString::fromUtf8(c.label)), QString::fromUtf8(c.group)) << c.label;
}

TEST(Encodings, MoreIsSortedByLabelWithSeparatorsBetweenGroups) {
  const QList<Entry> all = {
      {"Cyrillic (Windows)", "windows-1251"}, {"Arabic (Windows)", "windows-1256"},
      {"Cyrillic (KOI8-R)", "KOI8-R"},        {"Auto-Select", "_autodetect_all"},
      {"Cyrillic (Hidden)", "x-cp$20866"},    {"Thai", "windows-874"},
      {"Arabic (ISO-8859-6)", "ISO-8859-6"},  {"Cyrillic Old (DOS)", "cp866"},
      {"arabic (lower)", "x-lower"},
  };
  // Plain character order: capitals before small letters.
  EXPECT_EQ(captions(Encodings::MoreMenu(all)),
            QStringList({"Arabic (ISO-8859-6)", "Arabic (Windows)", "-", "Cyrillic (KOI8-R)",
                         "Cyrillic (Windows)", "-", "Cyrillic Old (DOS)", "-", "Thai", "-",
                         "arabic (lower)"}));
  EXPECT_TRUE(Encodings::MoreMenu({}).isEmpty());
  EXPECT_TRUE(Encodings::MoreMenu({{"Auto", "_autodetect_all"}}).isEmpty());
}

TEST(Encodings, TheEnginesListIsCompleteAndEveryNameIsTheEnginesOwn) {
  const QList<Entry> &all = Encodings::EngineEncodings();
  QStringList names;
  for (const Entry &e : all) {
    EXPECT_TRUE(Encodings::ShownInMore(e)) << e.name.toStdString();
    // The page reports this very name back once it is read in it.
    EXPECT_EQ(Encodings::CanonicalName(e.name), e.name);
    EXPECT_FALSE(names.contains(e.name)) << e.name.toStdString();
    names << e.name;
  }
  EXPECT_EQ(all.size(), 38);
  const QStringList menu = captions(Encodings::MoreMenu(all));
  EXPECT_TRUE(menu.contains("Cyrillic (KOI8-R)"));
  EXPECT_TRUE(menu.contains("Central European (ISO-8859-2)"));
  EXPECT_EQ(menu.first(), "Arabic (ISO-8859-6)");
}

TEST(Encodings, NamesMeanTheEncodingTheEngineReadsThemAs) {
  const struct {
    const char *a;
    const char *b;
    bool same;
  } cases[] = {
      {"iso-8859-1", "windows-1252", true},
      {"us-ascii", "windows-1252", true},
      {"gb2312", "GBK", true},
      {"big5", "Big5", true},
      {"koi8-r", "KOI8-R", true},
      {" KOI8-R ", "KOI8-R", true},
      {"KOI8-R", "KOI8-U", false},
      {"iso-8859-9", "windows-1254", true},
      {"iso-8859-2", "windows-1250", false},
      {"utf-16", "UTF-16LE", true},
      {"x-unknown", "x-unknown", true},
      {"x-unknown", "X-UNKNOWN", false},
      {"_autodetect_all", "windows-1252", false},
      {"", "", false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(Encodings::SameCharset(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.same)
        << c.a << " / " << c.b;
}
