/*
 * Tests three parts of command-line handling. SplitCommandLine turns one raw command line into the
 * arguments that follow the program name. ResolveShortcutFiles rewrites, in place, any argument
 * that names a .url, .lnk or .desktop file into that shortcut's target. ProgramInfo::requested
 * picks a help or version request from the arguments. The split grammar runs as a parameterized
 * suite with one test per table row. The shortcut tests write files into a per-test TestEnv
 * folder, or copy .lnk files from the source tree's fixtures, and pass them through a one-argument
 * helper.
 */
#include "platform/CommandLine.h"
#include "platform/ProgramInfo.h"

#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// KOVRA_TEST_SOURCE_DIR must expand to a string literal, because it is joined to the folder suffix
// by literal concatenation.
QString fixture(const char *name) {
  return QStringLiteral(KOVRA_TEST_SOURCE_DIR "/fixtures/") + name;
}

// expected holds only the arguments after the program name, so a line holding just the program,
// quoted or not, yields an empty list.
struct SplitCase {
  const char *name;
  QString text;
  QStringList expected;
};

class SplitCommandLineTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLineTest, Splits) {
  EXPECT_EQ(SplitCommandLine(GetParam().text), GetParam().expected) << GetParam().name;
}

// Built from a QChar because a "\0" inside a C string literal would end the text before QString
// saw it; concatenating it keeps the NUL inside the command line.
const QString kNul(QChar(u'\0'));

// The last lambda names each generated test after its case, so case names must be unique and use
// only characters gtest accepts in test names.
INSTANTIATE_TEST_SUITE_P(
    Grammar, SplitCommandLineTest,
    ::testing::Values(
        SplitCase{"EmptyText", "", {}}, SplitCase{"OnlyBlanks", " \t\r\n ", {}},
        SplitCase{"OnlyProgram", "kovra", {}},
        SplitCase{"OnlyQuotedProgramWithBlanks", "\"C:\\Program Files\\kovra.exe\"", {}},
        SplitCase{"PlainArguments", "kovra a b", {"a", "b"}},
        SplitCase{"QuotedProgramThenUrl",
                  "\"C:\\Program Files\\kovra.exe\" https://a.example/",
                  {"https://a.example/"}},
        SplitCase{"QuotedArgumentKeepsBlanks", "kovra \"a b\tc\" d", {"a b\tc", "d"}},
        SplitCase{"QuotePairBeforeArgumentDropped", "kovra \"\"a", {"a"}},
        SplitCase{"QuotePairsBetweenArguments", "kovra a \"\" \"\"  \"\" b", {"a", "b"}},
        SplitCase{"QuotePairBeforeProgram", "  \"\"kovra a", {"a"}},
        SplitCase{"QuotePairThenQuotedRun", "kovra \"\"\"x y\"", {"x y"}},
        SplitCase{"QuotedRunMidArgument", "kovra a\"b c\"d e", {"ab cd", "e"}},
        SplitCase{"EmptyRunMidArgument", "kovra a\"\"b", {"ab"}},
        SplitCase{"UnterminatedQuoteRunsToEnd", "kovra \"a b  ", {"a b  "}},
        SplitCase{"LoneQuoteAtEndIsEmptyAndEnds", "kovra a \"", {"a"}},
        // DEL (127) is above the blank range and belongs to the argument.
        SplitCase{"ControlCharactersSeparate", "kovra a\x01\x1f\x7fz c", {"a", "\x7fz", "c"}},
        SplitCase{"TrailingBlanks", "kovra a   \r\n", {"a"}},
        SplitCase{"NulEndsText", "kovra a" + kNul + "b c", {"a"}},
        SplitCase{"NulInsideQuotesEndsText", "kovra \"a" + kNul + " b\" c", {"a"}},
        SplitCase{"NonAsciiTakenAsIs",
                  QString::fromUtf8("kovra é ü€ 漢字"),
                  {QString::fromUtf8("é"), QString::fromUtf8("ü€"), QString::fromUtf8("漢字")}}),
    [](const auto &info) { return std::string(info.param.name); });

// In the third case the 2000 quoted blanks count toward the cap, so only 4096 - 2000 = 2096 'z'
// survive. In every case the trailing " next" shows that the cut text is dropped rather than
// starting a new argument.
TEST(SplitCommandLine, CapsEachArgumentAt4096Characters) {
  struct Case {
    QString arg;
    QString expected;
  } cases[] = {
      {QString(4096, u'x'), QString(4096, u'x')},
      {QString(5000, u'y'), QString(4096, u'y')},
      {"\"" + QString(2000, u' ') + QString(3000, u'z') + "\"",
       QString(2000, u' ') + QString(2096, u'z')},
      // The limit falls inside a surrogate pair: the half character goes.
      {QString(4095, u'w') + QString::fromUtf8("😀"), QString(4095, u'w')},
  };
  for (const Case &c : cases) {
    const QStringList args = SplitCommandLine("kovra " + c.arg + " next");
    // ASSERT stops this test before args[1] is indexed on a list that is too short.
    ASSERT_EQ(args.size(), 2);
    EXPECT_EQ(args[0], c.expected);
    EXPECT_EQ(args[1], "next");
  }
}

class ResolveShortcutFilesTest : public ::testing::Test {
protected:
  // Returns the full path so the file can be passed straight in as an argument.
  QString write(const QString &name, const QByteArray &data) {
    const QString path = env.path("files/" + name);
    TestEnv::writeFile(path, data);
    return path;
  }
  // ResolveShortcutFiles works on a list in place, so one argument is wrapped. value(0) yields an
  // empty string instead of crashing if the list came back empty.
  QString resolveOne(const QString &arg) {
    QStringList args{arg};
    ResolveShortcutFiles(args);
    EXPECT_EQ(args.size(), 1);
    return args.value(0);
  }
  TestEnv env;
};

TEST_F(ResolveShortcutFilesTest, InternetShortcutUrl) {
  const char16_t wide[] = u"[InternetShortcut]\r\nURL=https://wide/\r\n";
  // Skipping the final 2 bytes leaves out the char16_t terminator. The cast copies code units in
  // host byte order, so these bytes only match the FF FE little-endian mark on a little-endian
  // host.
  const QByteArray utf16 =
      QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(wide), sizeof wide - 2);
  const struct {
    const char *name;
    QByteArray content;
    QString expected;
  } cases[] = {
      {"Plain", "[InternetShortcut]\r\nURL=https://a.example/\r\n", "https://a.example/"},
      {"NamesIgnoreCase", "[internetSHORTCUT]\nurl = https://b.example/ \n", "https://b.example/"},
      {"QuotesRemoved", "[InternetShortcut]\nURL=\"https://q.example/a b\"\n",
       "https://q.example/a b"},
      {"OtherSectionsIgnored",
       "[DEFAULT]\nBASEURL=https://x/\nURL=https://x/\n[InternetShortcut]\nIconIndex=0\n"
       "URL=https://c.example/\n[Other]\nURL=https://y/\n",
       "https://c.example/"},
      {"CommentedOut", "[InternetShortcut]\n;URL=https://x/\n", ""},
      {"NoUrlKey", "[InternetShortcut]\nIconIndex=0\n", ""},
      {"NoSection", "URL=https://x/\n", ""},
      {"Utf8WithMark", "\xEF\xBB\xBF[InternetShortcut]\nURL=https://d.example/\xC3\xA9\n",
       QString::fromUtf8("https://d.example/é")},
      {"Latin1Bytes", "[InternetShortcut]\nURL=https://e.example/\xE9\n",
       QString::fromUtf8("https://e.example/é")},
      {"Utf16WithMark", utf16, "https://wide/"},
      {"CappedAt2048", "[InternetShortcut]\nURL=https://f.example/" + QByteArray(3000, 'a'),
       "https://f.example/" + QString(2048 - 18, u'a')},
      {"EmptyFile", "", ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(resolveOne(write(QString(c.name) + ".url", c.content)), c.expected) << c.name;
}

TEST_F(ResolveShortcutFilesTest, ExtensionsCompareWithoutCase) {
  const QByteArray url = "[InternetShortcut]\nURL=https://upper.example/\n";
  EXPECT_EQ(resolveOne(write("A.URL", url)), "https://upper.example/");
  EXPECT_EQ(resolveOne(write("b.Url", url)), "https://upper.example/");

  const QString link = env.path("files/LINK.LNK");
  // QFile::copy fails if the destination already exists, so the ASSERT stops the test rather than
  // resolving a stale file.
  ASSERT_TRUE(QFile::copy(fixture("microsoft_example.lnk"), link));
  EXPECT_EQ(resolveOne(link), "C:\\test\\a.txt");

  const QByteArray entry = "[Desktop Entry]\nType=Link\nURL=https://desk.example/\n";
  EXPECT_EQ(resolveOne(write("Site.DESKTOP", entry)), "https://desk.example/");
}

// Missing files, folders with shortcut extensions, and a .lnk file holding .url text each resolve
// to an empty string rather than staying as given.
TEST_F(ResolveShortcutFilesTest, UnreadableShortcutsBecomeEmpty) {
  QDir().mkpath(env.path("files/folder.url"));
  QDir().mkpath(env.path("files/folder.lnk"));
  QDir().mkpath(env.path("files/folder.desktop"));
  const QStringList unreadable = {
      env.path("files/missing.url"),
      env.path("files/missing.lnk"),
      env.path("files/missing.desktop"),
      env.path("files/folder.url"),
      env.path("files/folder.lnk"),
      env.path("files/folder.desktop"),
      write("notalink.lnk", "[InternetShortcut]\nURL=https://x/\n"),
  };
  for (const QString &path : unreadable)
    EXPECT_EQ(resolveOne(path), "") << qPrintable(path);
}

TEST_F(ResolveShortcutFilesTest, RelativePathsResolveAgainstCurrentFolder) {
  write("rel.url", "[InternetShortcut]\nURL=https://rel.example/\n");
  const QString saved = QDir::currentPath();
  // The current folder is process-wide, so it is restored before the result is checked, leaving
  // later tests unaffected even when the check fails.
  ASSERT_TRUE(QDir::setCurrent(env.path("files")));
  const QString resolved = resolveOne("rel.url");
  QDir::setCurrent(saved);
  EXPECT_EQ(resolved, "https://rel.example/");
}

// Only arguments that are shortcut files are rewritten. "notes.url.txt" ends in .txt, and
// addresses ending in .url or .html are not files, so these and the empty argument pass through.
// The .desktop Exec program keeps its inner space once its quotes and the %U code are removed.
TEST_F(ResolveShortcutFilesTest, RewritesOnlyShortcutsAndKeepsOrder) {
  QStringList args{
      "https://plain.example/",
      write("one.url", "[InternetShortcut]\nURL=https://one.example/\n"),
      "--new-window",
      fixture("microsoft_example.lnk"),
      write("app.desktop", "[Desktop Entry]\nType=Application\nExec=\"/opt/my app/run\" %U\n"),
      "notes.url.txt",
      "https://site.example/page.html",
      "https://site.example/links.url",
      "",
  };
  ResolveShortcutFiles(args);
  EXPECT_EQ(args,
            QStringList({"https://plain.example/", "https://one.example/", "--new-window",
                         "C:\\test\\a.txt", "/opt/my app/run", "notes.url.txt",
                         "https://site.example/page.html", "https://site.example/links.url", ""}));
}

} // namespace

// Only the first argument is examined, and only an exact lower-case --help, -h or --version
// counts. Any other first argument makes the whole list None, even when a switch follows.
TEST(ProgramInfo, OnlyAnExactFirstArgumentIsASwitch) {
  using R = ProgramInfo::Request;
  const struct {
    QStringList args;
    R expected;
  } cases[] = {
      {{"--help"}, R::Help},
      {{"-h", "http://a.test/"}, R::Help},
      {{"--version"}, R::Version},
      {{}, R::None},
      {{"http://a.test/", "--help"}, R::None}, // an address first: all are pages
      {{"--HELP"}, R::None},
      {{"--version=1"}, R::None},
      {{"http://a.test/?q=--version"}, R::None},
      {{"*--help"}, R::None},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ProgramInfo::requested(c.args), c.expected) << c.args.join(' ').toStdString();
  EXPECT_TRUE(ProgramInfo::versionText("1.2.3").startsWith("Kovra Browser "));
  EXPECT_TRUE(ProgramInfo::versionText("1.2.3").contains("page engine 1.2.3"));
}
