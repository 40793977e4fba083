// URL list files: reading any line ends and any bytes, writing CR LF whole,
// and the matching rules of add, remove and export.
#include "folders/UrlListFile.h"
#include "TestEnv.h"
#include "Wait.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

using namespace UrlListFile;

TEST(UrlListFile, SplitsEveryKindOfLineEnd) {
  const struct {
    QByteArray data;
    QStringList lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\nc", {"a", "b", "c"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}}, // LF then CR is two line ends
      {"  spaced  \r\n", {"  spaced  "}},
      {"*http://locked/\r\n", {"*http://locked/"}},
      {QByteArray("a\0b\r\nc", 6), {"ab", "c"}},
  };
  // CR LF, LF and CR each end a line, while LF then CR is two ends; a final line end adds no empty
  // line; NUL bytes are dropped; spaces and a leading "*" are kept.
  for (const auto &c : cases)
    EXPECT_EQ(SplitLines(c.data), c.lines) << c.data.toStdString();
}

TEST(UrlListFile, BinaryJunkReadsWithoutHarm) {
  QByteArray junk;
  // The multiplier is odd, so every byte value comes up, line ends and NUL many times over.
  for (int i = 0; i < 65536; ++i)
    junk += char((i * 7919) & 0xff);
  const QStringList lines = SplitLines(junk);
  EXPECT_FALSE(lines.isEmpty());
  for (const QString &line : lines) {
    EXPECT_FALSE(line.contains(QLatin1Char('\n')));
    EXPECT_FALSE(line.contains(QLatin1Char('\r')));
    EXPECT_FALSE(line.contains(QChar(0)));
  }
}

TEST(UrlListFile, WritesCrLfWholeAndReadsBack) {
  TestEnv env;
  const QString path = env.path("list.txt");
  // Every line ends in CR LF, the last one included.
  ASSERT_TRUE(Write(path, {"http://a/", "http://b/?q=1"}));
  EXPECT_EQ(TestEnv::readFile(path), QByteArray("http://a/\r\nhttp://b/?q=1\r\n"));
  EXPECT_EQ(Read(path), QStringList({"http://a/", "http://b/?q=1"}));
  // A missing file reads as an empty list, not as a failure.
  EXPECT_TRUE(Read(env.path("missing.txt")).isEmpty());
  // A folder in the way: nothing written, the failure told.
  EXPECT_FALSE(Write(env.path("no/such/folder/list.txt"), {"x"}));
}

TEST(UrlListFile, AMillionLinesReadQuickly) {
  TestEnv env;
  const QString path = env.path("big.txt");
  QByteArray data;
  data.reserve(25 * 1000000);
  // i % 3 rotates the line ends: i = 0 gets LF, 1 gets CR, 2 gets CR LF, so all three are mixed
  // over a million lines.
  for (int i = 0; i < 1000000; ++i)
    data += "http://h/" + QByteArray::number(i) + (i % 3 == 0 ? "\n" : i % 3 == 1 ? "\r" : "\r\n");
  TestEnv::writeFile(path, data);
  QElapsedTimer timer;
  timer.start();
  const QStringList lines = Read(path);
  EXPECT_EQ(lines.size(), 1000000);
  EXPECT_EQ(lines.last(), "http://h/999999");
  // kSlowdown scales the limit on slow machines.
  EXPECT_LT(timer.elapsed(), 5000 * kSlowdown);
}

TEST(UrlListFile, ExportLeavesOutEmptyAddresses) {
  // Only empty strings are left out; the order of the rest is kept.
  EXPECT_EQ(ExportLines({"http://a/", "", "http://b/", ""}),
            QStringList({"http://a/", "http://b/"}));
  EXPECT_TRUE(ExportLines({"", ""}).isEmpty());
}

TEST(UrlListFile, AddKeepsOneLinePerAddressComparedExactly) {
  const struct {
    QStringList before;
    QString url;
    bool changed;
    QStringList after;
  } cases[] = {
      {{}, "http://a/", true, {"http://a/"}},
      {{"http://a/"}, "http://a/", false, {"http://a/"}},
      {{"http://A/"}, "http://a/", true, {"http://A/", "http://a/"}},
      {{"http://a/ "}, "http://a/", true, {"http://a/ ", "http://a/"}},
  };
  for (const auto &c : cases) {
    QStringList lines = c.before;
    // AddTo appends only when no line is exactly equal and returns whether it did; a different
    // case or a trailing space counts as a different address.
    EXPECT_EQ(AddTo(lines, c.url), c.changed) << c.url.toStdString();
    EXPECT_EQ(lines, c.after);
  }
}

TEST(UrlListFile, RemoveDeletesEveryLineIgnoringCase) {
  const struct {
    QStringList before;
    QString url;
    int removed;
    QStringList after;
  } cases[] = {
      {{"http://a/", "http://b/"}, "http://a/", 1, {"http://b/"}},
      {{"HTTP://A/", "x", "http://a/"}, "http://a/", 2, {"x"}},
      {{"http://a/x"}, "http://a/", 0, {"http://a/x"}},
      {{" http://a/"}, "http://a/", 0, {" http://a/"}},
      {{}, "http://a/", 0, {}},
  };
  for (const auto &c : cases) {
    QStringList lines = c.before;
    // RemoveFrom deletes every line equal to the address ignoring case and returns how many it
    // removed; it does not trim, and it does not match prefixes.
    EXPECT_EQ(RemoveFrom(lines, c.url), c.removed) << c.url.toStdString();
    EXPECT_EQ(lines, c.after);
  }
}
