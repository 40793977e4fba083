/*
 * Tests three download naming helpers. UniqueFileName finds the first name its callback reports as
 * free, counting from 1 and filling gaps. DownloadBaseName reduces a suggested name to a bare file
 * name with a fallback. PartialFileName gives the name used while data is still arriving.
 */
#include "platform/DownloadNames.h"

#include "TestEnv.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(UniqueFileName, CountsBeforeTheExtension) {
  // The count goes before the last extension, except that .tar.gz and .tar.xz, in any case, are
  // kept whole. A bare "tar.gz" still counts before .gz, a.tar.gz.sig counts before .sig, and a
  // leading-dot name counts at its end.
  const struct {
    const char *name;
    QSet<QString> taken;
    const char *expected;
  } cases[] = {
      {"report.pdf", {}, "report.pdf"},
      {"report.pdf", {"report.pdf"}, "report (1).pdf"},
      {"report.pdf", {"report.pdf", "report (1).pdf"}, "report (2).pdf"},
      // A gap is filled before counting on.
      {"report.pdf", {"report.pdf", "report (2).pdf"}, "report (1).pdf"},
      {"my.notes.txt", {"my.notes.txt"}, "my.notes (1).txt"},
      {"README", {"README"}, "README (1)"},
      {".profile", {".profile"}, ".profile (1)"},
      {"src.tar.gz", {"src.tar.gz"}, "src (1).tar.gz"},
      {"SRC.TAR.XZ", {"SRC.TAR.XZ"}, "SRC (1).TAR.XZ"},
      {"tar.gz", {"tar.gz"}, "tar (1).gz"},
      {"a.tar.gz.sig", {"a.tar.gz.sig"}, "a.tar.gz (1).sig"},
  };
  for (const auto &c : cases) {
    const QString got = UniqueFileName(QString::fromUtf8(c.name),
                                       [&](const QString &n) { return c.taken.contains(n); });
    EXPECT_EQ(got, QString::fromUtf8(c.expected)) << c.name;
  }
}

TEST(DownloadBaseName, KeepsOnlyABareFileName) {
  const struct {
    const char *suggested;
    const char *expected;
  } cases[] = {
      {"report.pdf", "report.pdf"},
      {"../../.bashrc", ".bashrc"},
      {"/etc/passwd", "passwd"},
      {"dir\\\\evil.exe", "evil.exe"},
      {"  spaced.txt ", "spaced.txt"},
      {"", "download"},
      {"..", "download"},
      {"folder/", "download"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(DownloadBaseName(QString::fromUtf8(c.suggested)), QString::fromUtf8(c.expected))
        << c.suggested;
}

// .part is appended to the whole string, so any folder part is kept.
TEST(PartialFileName, NeverTheFinalName) {
  EXPECT_EQ(PartialFileName("report.pdf"), "report.pdf.part");
  EXPECT_EQ(PartialFileName("/tmp/x/report (1).pdf"), "/tmp/x/report (1).pdf.part");
}
