// Group files as the browser reads and writes them, over real files.
#include "folders/GroupFile.h"
#include "TestEnv.h"
#include "folders/StripMenuCaption.h"
#include "settings/AppPaths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {
// SetUp initialises the app paths so GroupsFolder is known. GroupsFolder is joined to names
// directly, so it ends in a separator. file() always writes to the same name "g", so each call
// replaces the last one's data.
struct GroupFileTest : testing::Test {
  TestEnv env;
  void SetUp() override { InitAppPaths(QString()); }
  QString file(const QByteArray &data) {
    const QString path = GroupFile::GroupsFolder() + "g";
    TestEnv::writeFile(path, data);
    return path;
  }
};
} // namespace

// The rules the rows show: a line is read when it holds an =, and everything after the first = is
// the address. Blanks and control characters are trimmed. about:blank is dropped in any case, but
// an empty address stays an entry. The header is optional, and CR, LF or CR LF end lines. In the
// junk case, the two NUL bytes after = are trimmed, leaving one empty entry.
TEST_F(GroupFileTest, ReadEntriesFollowsTheOpeningRules) {
  const struct {
    const char *why;
    QByteArray data;
    QStringList urls;
  } cases[] = {
      {"blank page left out, blanks trimmed",
       "[Group]\r\na=about:blank\r\nb=  http://x.test/ \r\n",
       {"http://x.test/"}},
      {"about:blank in any case", "[Group]\r\na=ABOUT:Blank\r\n", {}},
      {"URL keeps its own =",
       "[Group]\r\nt=http://x.test/?a=1&b=2\r\n",
       {"http://x.test/?a=1&b=2"}},
      {"no header line",
       "1=http://a.test/\r\n2=http://b.test/\r\n",
       {"http://a.test/", "http://b.test/"}},
      {"LF alone",
       "[Group]\n1=http://a.test/\n2=http://b.test/",
       {"http://a.test/", "http://b.test/"}},
      {"CR alone",
       "[Group]\r1=http://a.test/\r2=http://b.test/\r",
       {"http://a.test/", "http://b.test/"}},
      {"lines without = and empty lines",
       "[Group]\r\n\r\nnothing\r\n=http://c.test/\r\n",
       {"http://c.test/"}},
      {"control characters trimmed", "x=\t\x01http://d.test/\x7f\x02\r\n", {"http://d.test/"}},
      {"an empty address stays an entry", "[Group]\r\nt=\r\n", {""}},
      {"binary junk", QByteArray("\x00\xff\xfe\x80=\x00\x00\n\x00", 9), {""}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(GroupFile::ReadEntries(file(c.data)), c.urls) << c.why;
  // A missing file reads as an empty list.
  EXPECT_TRUE(GroupFile::ReadEntries(GroupFile::GroupsFolder() + "missing").isEmpty());
}

// A million entries check that a large file loses no line and keeps the order: the count and the
// last address must both match.
TEST_F(GroupFileTest, ReadsAMillionLines) {
  QByteArray data = "[Group]\r\n";
  for (int i = 0; i < 1000000; ++i)
    data += "t=http://h.test/" + QByteArray::number(i) + "\r\n";
  const QStringList urls = GroupFile::ReadEntries(file(data));
  ASSERT_EQ(urls.size(), 1000000);
  EXPECT_EQ(urls.last(), "http://h.test/999999");
}

// Titles become keys: an empty title is replaced by the entry's 1-based position, so the second
// entry gets "2", and each = in a title becomes _ so the key still ends at the first =. Lines end
// in CR LF after a [Group] header.
TEST_F(GroupFileTest, SaveGroupWritesTitlesByTheRules) {
  const QString path = GroupFile::GroupsFolder() + "saved";
  ASSERT_TRUE(GroupFile::SaveGroup(
      path,
      {{"First", "http://a.test/"}, {"", "http://b.test/?x=1"}, {"a=b=c", "http://c.test/"}}));
  EXPECT_EQ(TestEnv::readFile(path), QByteArray("[Group]\r\nFirst=http://a.test/\r\n"
                                                "2=http://b.test/?x=1\r\n"
                                                "a_b_c=http://c.test/\r\n"));
  // Saving again replaces the file.
  ASSERT_TRUE(GroupFile::SaveGroup(path, {{"Only", "http://d.test/"}}));
  EXPECT_EQ(TestEnv::readFile(path), QByteArray("[Group]\r\nOnly=http://d.test/\r\n"));
  // The folder holds only "saved", so the second save left no backup or temporary file beside it.
  EXPECT_EQ(QDir(GroupFile::GroupsFolder()).entryList(QDir::Files), QStringList{"saved"});
}

// AddToGroup creates a missing file with its header. An empty title becomes the position, here 1,
// and "T=x" becomes "T_x".
TEST_F(GroupFileTest, AddToGroupAppendsAndStartsMissingFiles) {
  const QString fresh = GroupFile::GroupsFolder() + "new";
  ASSERT_TRUE(GroupFile::AddToGroup("", "http://a.test/", fresh));
  EXPECT_EQ(TestEnv::readFile(fresh), QByteArray("[Group]\r\n1=http://a.test/\r\n"));
  ASSERT_TRUE(GroupFile::AddToGroup("T=x", "http://b.test/", fresh));
  EXPECT_EQ(TestEnv::readFile(fresh),
            QByteArray("[Group]\r\n1=http://a.test/\r\nT_x=http://b.test/\r\n"));
  // A file written with LF alone comes back with CR LF throughout.
  const QString lf = file("[Group]\nold=http://o.test/\n");
  ASSERT_TRUE(GroupFile::AddToGroup("New", "http://n.test/", lf));
  EXPECT_EQ(TestEnv::readFile(lf),
            QByteArray("[Group]\r\nold=http://o.test/\r\nNew=http://n.test/\r\n"));
}

// SaveLastVisited writes the fixed LastVisited file in the groups folder, keyed 1, 2 and so on by
// position.
TEST_F(GroupFileTest, LastVisitedIsKeyedByPosition) {
  ASSERT_TRUE(GroupFile::SaveLastVisited({"http://a.test/", "http://b.test/"}));
  EXPECT_EQ(GroupFile::LastVisitedPath(), GroupFile::GroupsFolder() + "LastVisited");
  EXPECT_EQ(TestEnv::readFile(GroupFile::LastVisitedPath()),
            QByteArray("[Group]\r\n1=http://a.test/\r\n2=http://b.test/\r\n"));
}

// StripMenuCaption drops & marks, a trailing "..." and a parenthesised mnemonic such as "(&G)",
// keeping the space before it. A "(&" with no closing parenthesis only loses the &.
TEST(StripMenuCaption, CleansCaptionsForDialogTitles) {
  const struct {
    QString caption, title;
  } cases[] = {
      {"&Add to Group...", "Add to Group"},
      {"A&dd All Pages to Group...", "Add All Pages to Group"},
      {"Gruppe (&G)...", "Gruppe "},
      {"Plain", "Plain"},
      {"(&x", "(x"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(StripMenuCaption(c.caption), c.title) << c.caption.toStdString();
}
