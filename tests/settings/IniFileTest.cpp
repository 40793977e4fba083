/*
 * Specifies IniFile: parsing from bytes, section and key lookup without case, writers that edit in
 * place while keeping comments and order, integer and boolean parsing, refusal of names that could
 * not be read back, and saving to disk. parsed() builds an instance with no file, so most tests
 * compare serialize() against exact text. The file tests use TestEnv folders, and filesIn() shows
 * that save leaves nothing else behind.
 */
#include "settings/IniFile.h"

#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <limits>
#include <unistd.h>

namespace {

// A default-constructed IniFile has no path, so it can be filled by parse but its save fails.
IniFile parsed(const QByteArray &text) {
  IniFile ini;
  ini.parse(text);
  return ini;
}

// Hidden is included so that a leftover file whose name starts with a dot would be listed too.
QStringList filesIn(const QString &dir) {
  return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

TEST(IniFile, NamesCompareWithoutCaseAndKeepFirstSpelling) {
  IniFile ini = parsed("[Option]\nTabsMaxWidth=25\n");
  EXPECT_TRUE(ini.sectionExists("OPTION"));
  EXPECT_EQ(ini.readInteger("option", "tabsmaxwidth", 0), 25);

  // Writes with other spellings update the existing entries, and the first spelling seen is kept
  // for both the section and the key.
  ini.writeInteger("OPTION", "TABSMAXWIDTH", 30);
  ini.writeString("oPtIoN", "NewKey", "x");
  EXPECT_EQ(ini.sections(), QStringList{"Option"});
  EXPECT_EQ(ini.keys("option"), (QStringList{"TabsMaxWidth", "NewKey"}));
  EXPECT_EQ(ini.serialize(), "[Option]\nTabsMaxWidth=30\nNewKey=x\n");
}

TEST(IniFile, WritersKeepOrderAndEverythingTheyDoNotWrite) {
  // The text mixes a comment at the top, a '#' comment inside B and blank lines between sections;
  // all of them must survive the writes.
  IniFile ini = parsed("; written by hand\n"
                       "[A]\na1=1\na2=2\n\n"
                       "[B]\n# note\nb1=x\n\n"
                       "[C]\nc1=y\n");
  ini.writeString("B", "b1", "changed"); // in place
  ini.writeString("A", "a3", "3");       // end of A, before its blank separator
  ini.writeString("D", "d1", "new");     // new section at the end
  // a3 goes after A's last key and ahead of the blank line, so the separator stays between
  // sections. The new section D is appended with no blank line before it.
  EXPECT_EQ(ini.serialize(), "; written by hand\n"
                             "[A]\na1=1\na2=2\na3=3\n\n"
                             "[B]\n# note\nb1=changed\n\n"
                             "[C]\nc1=y\n"
                             "[D]\nd1=new\n");
}

TEST(IniFile, EmptySectionExistsAndKeepsItsPlace) {
  // A header with no keys still counts as a section, and a later write fills it where it stands
  // instead of adding a second one at the end.
  IniFile ini = parsed("[WebProxy]\n[Other]\nk=v\n");
  EXPECT_TRUE(ini.sectionExists("webproxy"));
  EXPECT_TRUE(ini.keys("WebProxy").isEmpty());
  EXPECT_FALSE(ini.sectionExists("Missing"));
  ini.writeString("WebProxy", "t", "u");
  EXPECT_EQ(ini.serialize(), "[WebProxy]\nt=u\n[Other]\nk=v\n");
}

TEST(IniFile, LineSyntax) {
  // Covers a UTF-8 byte order mark before the first header, CRLF endings, blanks around names and
  // values, a value holding '=', an empty value, a line without '=', an empty key, a duplicate key
  // and a header that differs only in case.
  IniFile ini = parsed("\xEF\xBB\xBF[ S ]\r\n"
                       "  key  =  a = b  \r\n"
                       "empty=\n"
                       "noequals\n"
                       "=novalue\n"
                       "key=second is ignored\n"
                       "[s]\n"
                       "more=1\n"
                       "utf=\xC3\xA9t\xC3\xA9\n"
                       "latin=\xE9t\xE9\n");
  // '[ S ]' is trimmed to 'S', and the later '[s]' merges into it, so only one section exists.
  EXPECT_EQ(ini.sections(), QStringList{"S"});
  // Only the first '=' splits the line; the rest, trimmed at both ends, is the value.
  EXPECT_EQ(ini.readString("S", "key", "def"), "a = b");
  EXPECT_EQ(ini.readString("S", "empty", "def"), "");
  EXPECT_FALSE(ini.valueExists("S", "noequals"));
  // 'noequals' and '=novalue' are dropped, and the second 'key' line adds no entry. 'more' from
  // the '[s]' part follows in the same section.
  EXPECT_EQ(ini.keys("S"), (QStringList{"key", "empty", "more", "utf", "latin"}));
  EXPECT_EQ(ini.readString("S", "utf", ""), QString::fromUtf8("\xC3\xA9t\xC3\xA9"));
  // The bytes of 'latin' are not valid UTF-8, yet they read as the same text as the UTF-8 value,
  // so such a line is decoded as Latin-1.
  EXPECT_EQ(ini.readString("S", "latin", ""), QString::fromUtf8("\xC3\xA9t\xC3\xA9"));
}

TEST(IniFile, ReadInteger) {
  // Hex is read as a 32-bit pattern: 0x80000008 is 2147483656, which wraps to 2147483656 -
  // 4294967296 = -2147483640, and 0xFFFFFFFF wraps to -1. Decimal 2147483648 gets no such wrap and
  // falls back to the default, -5 here, like any text that is not a whole number.
  const struct {
    const char *value;
    int expected;
  } cases[] = {
      {"42", 42},
      {"-17", -17},
      {"+8", 8},
      {" 12 ", 12},
      {"0x1E", 30},
      {"0X1e", 30},
      {"0x80000008", -2147483640},
      {"0xFFFFFFFF", -1},
      {"-2147483648", -2147483647 - 1},
      {"2147483647", 2147483647},
      {"2147483648", -5},  // out of range
      {"0x100000000", -5}, // more than 32 bits
      {"abc", -5},
      {"12abc", -5},
      {"1.5", -5},
      {"0x", -5},
      {"0xG1", -5},
      {"", -5},
      {"-", -5},
      {"\xD9\xA3", -5}, // a non-ASCII digit
  };
  for (const auto &c : cases) {
    IniFile ini;
    // The value is stored with writeString so that only readInteger's parsing is under test.
    ini.writeString("S", "k", QString::fromUtf8(c.value));
    EXPECT_EQ(ini.readInteger("S", "k", -5), c.expected) << c.value;
  }
  // A missing key returns the given default.
  EXPECT_EQ(IniFile().readInteger("S", "missing", 7), 7);
}

// readBool behaves like the integer parse: any non-zero number, including -1 and hex, is true,
// while text that is not a number, such as 'true' or '', gives the default.
TEST(IniFile, ReadBool) {
  const struct {
    const char *value;
    bool def;
    bool expected;
  } cases[] = {
      {"1", false, true},     {"0", true, false},   {"-1", false, true},
      {"2", false, true},     {"0x0", true, false}, {"0x10", false, true},
      {"true", false, false}, {"yes", true, true},  {"", true, true},
  };
  for (const auto &c : cases) {
    IniFile ini;
    ini.writeString("S", "k", c.value);
    EXPECT_EQ(ini.readBool("S", "k", c.def), c.expected) << c.value;
  }
}

// Values past 32 bits, including both 64-bit limits, are written in decimal and read back exactly.
// readInt64 with no default gives 0 for a bad or missing value.
TEST(IniFile, Int64SurvivesAFileRoundTrip) {
  TestEnv env;
  const QString path = env.home() + "Browser.ini";
  const qint64 values[] = {5000000000LL, -5000000000LL, std::numeric_limits<qint64>::max(),
                           std::numeric_limits<qint64>::min()};
  IniFile ini(path);
  for (int i = 0; i < 4; ++i)
    ini.writeInt64("Counters", QString::number(i), values[i]);
  ini.writeString("Counters", "bad", "12x");
  ASSERT_TRUE(ini.save());

  IniFile back(path);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(back.readInt64("Counters", QString::number(i)), values[i]);
  EXPECT_EQ(back.readInt64("Counters", "bad"), 0);
  EXPECT_EQ(back.readInt64("Counters", "missing"), 0);
  EXPECT_EQ(TestEnv::readFile(path), "[Counters]\n0=5000000000\n1=-5000000000\n"
                                     "2=9223372036854775807\n3=-9223372036854775808\nbad=12x\n");
}

// writeString ignores names that serialize could not write so that parse reads them back the same:
// empty or blank names, keys holding '=' or starting with '[', ';' or '#', sections holding ']',
// and line breaks anywhere.
TEST(IniFile, NamesThatCouldNotBeReadBackAreRefused) {
  IniFile ini;
  for (const char *key : {"", "  ", "a=b", "[x]", ";c", "#c", "a\nb"})
    ini.writeString("S", key, "v");
  for (const char *section : {"", "a]b", "a\nb"})
    ini.writeString(section, "k", "v");
  EXPECT_TRUE(ini.sections().isEmpty());

  // The names are trimmed to S and k. The value keeps its line breaks in memory, but serialize
  // writes each CR or LF as a blank, so the entry stays on one line.
  ini.writeString(" S ", " k ", "line1\nline2\r");
  EXPECT_EQ(ini.readString("S", "k", ""), "line1\nline2\r");
  EXPECT_EQ(ini.serialize(), "[S]\nk=line1 line2 \n");
}

TEST(IniFile, DeleteAndEraseKeepLookupsRight) {
  // deleteKey("A", "A") removes key 'a' because keys match without case, and eraseSection("b")
  // removes [B]. The calls on missing names change nothing.
  IniFile ini = parsed("[A]\na=1\nb=2\nc=3\n[B]\nx=1\n[C]\ny=2\n");
  ini.deleteKey("A", "A");
  ini.eraseSection("b");
  ini.deleteKey("Missing", "a");
  ini.eraseSection("Missing");
  // Lookups after the removals must still find c and the section after the erased one.
  EXPECT_EQ(ini.readInteger("A", "c", 0), 3);
  EXPECT_EQ(ini.readInteger("C", "y", 0), 2);
  EXPECT_FALSE(ini.sectionExists("B"));
  ini.writeString("A", "a", "again");
  // The rewritten 'a' counts as a new key and goes to the end of A, not back to its old place.
  EXPECT_EQ(ini.serialize(), "[A]\nb=2\nc=3\na=again\n[C]\ny=2\n");
}

TEST(IniFile, BadFilesReadWhatTheyCanAndNeverCrash) {
  // 7919 is odd, so (i * 7919) % 256 runs through all 256 byte values in a fixed order that
  // repeats every 256 steps.
  QByteArray garbage;
  for (int i = 0; i < 100000; ++i)
    garbage.append(char((i * 7919) % 256));
  const QByteArray longLine(1 << 20, 'x');

  const struct {
    const char *name;
    QByteArray text;
  } cases[] = {
      {"binary", garbage + "\n[S]\nk=5\n"},
      {"1 MB line without '='", "[S]\n" + longLine + "\nk=5\n"},
      {"1 MB key", "[S]\n" + longLine + "=1\nk=5\n"},
      {"1 MB value", "[S]\nlong=" + longLine + "\nk=5\n"},
      {"keys without '='", "[S]\nk\nk=5\nother\n"},
      {"NUL bytes", QByteArray("[S]\nk=1\0 2\nk=5\nj=\0\n", 19)},
      {"unclosed header", "[S\nk=5\n"},
      // Found by fuzzing: the mark was dropped after trimming, so the form
      // feed behind it went only on the second read.
      {"byte order mark before a blank", "[S]\nk=5\n[\xEF\xBB\xBF\x0C"
                                         "3]\n\xEF\xBB\xBF\x0C"
                                         "v=\xEF\xBB\xBF\x0C"
                                         "1\n"},
  };
  for (const auto &c : cases) {
    const IniFile ini = parsed(c.text);
    // In every case the k=5 line under [S] must read as 5. In the NUL case this means the earlier
    // line holding a NUL does not become key k, and in the unclosed case '[S' without ']' still
    // opens section S.
    EXPECT_EQ(ini.readInteger("S", "k", -1), 5) << c.name;
    // What is kept must read back the same after a save.
    EXPECT_EQ(parsed(ini.serialize()).serialize(), ini.serialize()) << c.name;
  }
}

// A directory path and a missing file both give an empty IniFile, not an error, and save refuses
// to put a file where the directory is.
TEST(IniFile, PathsThatAreNotFilesReadAsEmpty) {
  TestEnv env;
  const IniFile dir(env.home());
  EXPECT_TRUE(dir.sections().isEmpty());
  const IniFile missing(env.home() + "nope/Browser.ini");
  EXPECT_TRUE(missing.sections().isEmpty());
  EXPECT_FALSE(dir.save()); // a directory cannot be replaced by a file
}

// save creates the missing parent folders and writes the value as UTF-8. Afterwards the folder
// holds only Browser.ini.
TEST(IniFile, SaveCreatesFolderAndLeavesNoTemporaryFile) {
  TestEnv env;
  const QString dir = env.home() + "deep/er/";
  IniFile ini(dir + "Browser.ini");
  ini.writeString("S", "k", QString::fromUtf8("\xE2\x82\xAC"));
  ASSERT_TRUE(ini.save());
  EXPECT_EQ(filesIn(dir), QStringList{"Browser.ini"});
  EXPECT_EQ(TestEnv::readFile(dir + "Browser.ini"), "[S]\nk=\xE2\x82\xAC\n");

  IniFile other;
  EXPECT_FALSE(other.save()); // no path to save to
}

// A regular file in place of the parent folder makes save fail and leaves that file untouched.
TEST(IniFile, FailedSaveLeavesOldContentIntact) {
  TestEnv env;
  const QString blocker = env.home() + "file";
  TestEnv::writeFile(blocker, "not a folder");
  IniFile below(blocker + "/Browser.ini");
  below.writeString("S", "k", "v");
  EXPECT_FALSE(below.save());
  EXPECT_EQ(TestEnv::readFile(blocker), "not a folder");

  // Root is not stopped by folder permissions, so the second half could not make save fail and is
  // skipped.
  if (geteuid() == 0)
    GTEST_SKIP() << "folder permissions do not stop root";
  const QString dir = env.home() + "locked/";
  const QString path = dir + "Browser.ini";
  TestEnv::writeFile(path, "[S]\nk=old\n");
  IniFile ini(path);
  ini.writeString("S", "k", "new");
  // The folder becomes read-only, so no file can be created or renamed in it. Permissions are
  // restored before the checks so the folder can be cleaned up.
  QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner);
  const bool saved = ini.save();
  QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_FALSE(saved);
  // Browser.ini itself is still writable, so this failure shows that save does not write into the
  // target in place.
  EXPECT_EQ(TestEnv::readFile(path), "[S]\nk=old\n");
  EXPECT_EQ(filesIn(dir), QStringList{"Browser.ini"});
}
