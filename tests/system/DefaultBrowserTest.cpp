/*
 * Checks DefaultBrowser against a mimeapps.list and desktop entry kept inside a TestEnv, so every
 * test starts from empty config and data folders. Each test writes list contents by hand, then
 * calls IsDefaultBrowser, RegisterAsDefaultBrowser or UnregisterAsDefaultBrowser and compares the
 * file byte for byte. That comparison pins what the code must preserve: comments, other groups,
 * line endings, spacing before '=', and the order of other handlers.
 */
#include "system/DefaultBrowser.h"

#include "platform/DesktopEntry.h"
#include "support/TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(DefaultBrowser, ListLivesInTheConfigFolder) {
  TestEnv env;
  // The path follows XDG_CONFIG_HOME, which TestEnv points at its config folder.
  EXPECT_EQ(DefaultBrowser::MimeAppsListPath(), env.path("config/mimeapps.list"));
  EXPECT_EQ(DefaultBrowser::DesktopFileName(), "kovra-browser.desktop");
}

TEST(DefaultBrowser, DetectsWhenHttpAndHttpsNameUsFirst) {
  TestEnv env;
  // Detection needs both scheme keys in the [Default Applications] group to list
  // kovra-browser.desktop first. Spaces before '=' and CRLF are accepted. Being second, another
  // group, a different key case, an earlier duplicate key or a longer file name all fail.
  const struct {
    const char *name;
    QByteArray list;
    bool expected;
  } cases[] = {
      {"Both",
       "[Default Applications]\nx-scheme-handler/http=kovra-browser.desktop\n"
       "x-scheme-handler/https=kovra-browser.desktop\n",
       true},
      {"ListsWithUsFirst",
       "[Default Applications]\r\n"
       "x-scheme-handler/http =kovra-browser.desktop;other.desktop;\r\n"
       "x-scheme-handler/https=kovra-browser.desktop;\r\n",
       true},
      {"OnlyHttp", "[Default Applications]\nx-scheme-handler/http=kovra-browser.desktop\n", false},
      {"UsSecond",
       "[Default Applications]\nx-scheme-handler/http=other.desktop;kovra-browser.desktop\n"
       "x-scheme-handler/https=kovra-browser.desktop\n",
       false},
      {"OtherGroup",
       "[Added Associations]\nx-scheme-handler/http=kovra-browser.desktop\n"
       "x-scheme-handler/https=kovra-browser.desktop\n",
       false},
      {"KeysCompareWithCase",
       "[Default Applications]\nX-Scheme-Handler/http=kovra-browser.desktop\n"
       "x-scheme-handler/https=kovra-browser.desktop\n",
       false},
      {"FirstKeyCounts",
       "[Default Applications]\nx-scheme-handler/http=other.desktop\n"
       "x-scheme-handler/https=kovra-browser.desktop\n"
       "x-scheme-handler/http=kovra-browser.desktop\n",
       false},
      {"SimilarName",
       "[Default Applications]\nx-scheme-handler/http=kovra-browser.desktop.old\n"
       "x-scheme-handler/https=kovra-browser.desktop\n",
       false},
      {"Empty", "", false},
  };
  for (const auto &c : cases) {
    TestEnv::writeFile(DefaultBrowser::MimeAppsListPath(), c.list);
    EXPECT_EQ(DefaultBrowser::IsDefaultBrowser(), c.expected) << c.name;
  }
  QFile::remove(DefaultBrowser::MimeAppsListPath());
  EXPECT_FALSE(DefaultBrowser::IsDefaultBrowser());
}

TEST(DefaultBrowser, UnregisterRemovesOnlyUs) {
  TestEnv env;
  // The input mixes CRLF and LF and contains spaced keys, a repeated entry, a second padded group
  // header, and a last line with no newline.
  const QByteArray before = "# kept as it is\n"
                            "[Added Associations]\n"
                            "x-scheme-handler/http=kovra-browser.desktop;other.desktop;\n"
                            "\n"
                            "[Default Applications]\r\n"
                            "x-scheme-handler/http=kovra-browser.desktop\r\n"
                            "x-scheme-handler/https = other.desktop ; kovra-browser.desktop;\r\n"
                            "text/html=kovra-browser.desktop;kovra-browser.desktop\n"
                            "image/png=viewer.desktop;\n"
                            "application/pdf  =  reader.desktop\n"
                            "  [Default Applications]  \n"
                            "application/xhtml+xml=kovra-browser.desktop;other.desktop";
  // Keys left with no handler disappear, which covers http and text/html. Remaining entries lose
  // their surrounding spaces but keep any trailing ';'. The [Added Associations] group stays
  // untouched even though it names us.
  const QByteArray after = "# kept as it is\n"
                           "[Added Associations]\n"
                           "x-scheme-handler/http=kovra-browser.desktop;other.desktop;\n"
                           "\n"
                           "[Default Applications]\r\n"
                           "x-scheme-handler/https =other.desktop;\r\n"
                           "image/png=viewer.desktop;\n"
                           "application/pdf  =  reader.desktop\n"
                           "  [Default Applications]  \n"
                           "application/xhtml+xml=other.desktop";
  TestEnv::writeFile(DefaultBrowser::MimeAppsListPath(), before);
  ASSERT_TRUE(DefaultBrowser::UnregisterAsDefaultBrowser());
  EXPECT_EQ(TestEnv::readFile(DefaultBrowser::MimeAppsListPath()), after);
  EXPECT_FALSE(DefaultBrowser::IsDefaultBrowser());

  // Once we are gone there is nothing more to change.
  ASSERT_TRUE(DefaultBrowser::UnregisterAsDefaultBrowser());
  EXPECT_EQ(TestEnv::readFile(DefaultBrowser::MimeAppsListPath()), after);
}

TEST(DefaultBrowser, UnregisterAfterRegistrationClearsDetection) {
  TestEnv env;
  TestEnv::writeFile(DefaultBrowser::MimeAppsListPath(),
                     "[Default Applications]\nx-scheme-handler/http=kovra-browser.desktop\n"
                     "x-scheme-handler/https=kovra-browser.desktop\n");
  ASSERT_TRUE(DefaultBrowser::IsDefaultBrowser());
  ASSERT_TRUE(DefaultBrowser::UnregisterAsDefaultBrowser());
  EXPECT_FALSE(DefaultBrowser::IsDefaultBrowser());
  // Both keys lose their only handler, so just the group header remains.
  EXPECT_EQ(TestEnv::readFile(DefaultBrowser::MimeAppsListPath()), "[Default Applications]\n");
}

TEST(DefaultBrowser, UnregisterWithoutListDoesNothing) {
  TestEnv env;
  EXPECT_TRUE(DefaultBrowser::UnregisterAsDefaultBrowser());
  EXPECT_FALSE(QFile::exists(DefaultBrowser::MimeAppsListPath()));
}

// Every handled type, each naming only us, as a fresh registration writes
// them (after whatever the group held before).
QByteArray ourLines(const QStringList &except = {}) {
  QByteArray out;
  // The lines follow HandledTypes order. Types listed in except are the ones a case already had,
  // which registration edits in place instead of appending.
  for (const QString &type : DefaultBrowser::HandledTypes())
    if (!except.contains(type))
      out += type.toUtf8() + "=kovra-browser.desktop\n";
  return out;
}

TEST(DefaultBrowser, RegisterPutsUsFirstAndKeepsTheRest) {
  TestEnv env;
  const QStringList schemes = {"x-scheme-handler/http", "x-scheme-handler/https"};
  // Registration moves kovra-browser.desktop to the front of each handled key and keeps earlier
  // handlers after it. It appends missing keys at the end of the group, before the blank line and
  // with the group's line ending, and adds the group after a blank line when it is absent. Only
  // the first of duplicate keys is edited.
  const struct {
    const char *name;
    QByteArray before;
    QByteArray after;
  } cases[] = {
      {"NoFile", {}, "[Default Applications]\n" + ourLines()},
      {"OtherGroupOnly", "[Added Associations]\nimage/png=viewer.desktop;\n",
       "[Added Associations]\nimage/png=viewer.desktop;\n\n[Default Applications]\n" + ourLines()},
      {"OthersStayAsFallbacks",
       "# mine\n[Default Applications]\r\n"
       "x-scheme-handler/http = other.desktop;kovra-browser.desktop;\r\n"
       "x-scheme-handler/https=other.desktop\r\n"
       "image/png=viewer.desktop\r\n"
       "\r\n"
       "[Added Associations]\r\n"
       "text/html=editor.desktop;\r\n",
       "# mine\n[Default Applications]\r\n"
       "x-scheme-handler/http =kovra-browser.desktop;other.desktop;\r\n"
       "x-scheme-handler/https=kovra-browser.desktop;other.desktop\r\n"
       "image/png=viewer.desktop\r\n" +
           ourLines(schemes).replace("\n", "\r\n") +
           "\r\n"
           "[Added Associations]\r\n"
           "text/html=editor.desktop;\r\n"},
      {"FirstKeyIsTheOneRead",
       "[Default Applications]\nx-scheme-handler/http=a.desktop\nx-scheme-handler/http=b.desktop",
       "[Default Applications]\nx-scheme-handler/http=kovra-browser.desktop;a.desktop\n"
       "x-scheme-handler/http=b.desktop\n" +
           ourLines({"x-scheme-handler/http"})},
  };
  for (const auto &c : cases) {
    // NoFile's {} is a null array, so the write is skipped and the case starts with no list.
    QFile::remove(DefaultBrowser::MimeAppsListPath());
    if (!c.before.isNull())
      TestEnv::writeFile(DefaultBrowser::MimeAppsListPath(), c.before);
    ASSERT_TRUE(DefaultBrowser::RegisterAsDefaultBrowser("/usr/bin/kovra-browser")) << c.name;
    EXPECT_EQ(TestEnv::readFile(DefaultBrowser::MimeAppsListPath()), c.after) << c.name;
    EXPECT_TRUE(DefaultBrowser::IsDefaultBrowser()) << c.name;
    // A second registration changes nothing.
    ASSERT_TRUE(DefaultBrowser::RegisterAsDefaultBrowser("/usr/bin/kovra-browser")) << c.name;
    EXPECT_EQ(TestEnv::readFile(DefaultBrowser::MimeAppsListPath()), c.after) << c.name;
  }
  // Giving it up hands the types back to the handlers that were there.
  ASSERT_TRUE(DefaultBrowser::UnregisterAsDefaultBrowser());
  // This runs on the last case's file. a.desktop becomes the sole handler again, the duplicate key
  // stays, and every appended key is removed.
  EXPECT_EQ(TestEnv::readFile(DefaultBrowser::MimeAppsListPath()),
            "[Default Applications]\nx-scheme-handler/http=a.desktop\n"
            "x-scheme-handler/http=b.desktop\n");
  EXPECT_FALSE(DefaultBrowser::IsDefaultBrowser());
}

TEST(DefaultBrowser, InstalledEntryStartsTheProgram) {
  TestEnv env;
  EXPECT_EQ(DefaultBrowser::DesktopEntryPath(),
            env.path("data/applications/kovra-browser.desktop"));
  // Spaces, quotes, '$', backquotes and backslashes must survive the Exec line's quoting, since
  // DesktopEntryTarget must read back the exact program.
  for (const QString &program :
       {QString("/usr/bin/kovra-browser"), QString("/opt/My Apps/kovra browser"),
        QString(R"(/odd/"q"/$HOME/`x`/back\slash/kovra)")}) {
    ASSERT_TRUE(DefaultBrowser::RegisterAsDefaultBrowser(program)) << program.toStdString();
    EXPECT_EQ(DesktopEntryTarget(DefaultBrowser::DesktopEntryPath()), program);
  }
  const QByteArray entry = TestEnv::readFile(DefaultBrowser::DesktopEntryPath());
  EXPECT_TRUE(entry.contains("\nType=Application\n"));
  EXPECT_TRUE(entry.contains(" %U\n"));
  for (const QString &type : DefaultBrowser::HandledTypes())
    EXPECT_TRUE(entry.contains(type.toUtf8() + ';')) << type.toStdString();
  // A program name no Exec line can hold registers nothing.
  QFile::remove(DefaultBrowser::MimeAppsListPath());
  // A newline cannot be held in an Exec value, so registration fails. With the list removed just
  // before, detection staying false shows that no list was written.
  EXPECT_FALSE(DefaultBrowser::RegisterAsDefaultBrowser("/tmp/two\nlines"));
  EXPECT_FALSE(DefaultBrowser::IsDefaultBrowser());
}

} // namespace

namespace {

// The program path as the desktop entry names it counts whatever its case.
TEST(DefaultBrowser, RegisteredProgramIsRecognisedWhateverTheCaseOfItsPath) {
  TestEnv env;
  const QString program = "/Opt/Kovra Browser/Kovra-Browser";
  ASSERT_TRUE(DefaultBrowser::RegisterAsDefaultBrowser(program));
  // Given a program, detection also compares the entry's target without regard to case. Another
  // program fails even though the list names our desktop file.
  EXPECT_TRUE(DefaultBrowser::IsDefaultBrowser(program));
  EXPECT_TRUE(DefaultBrowser::IsDefaultBrowser("/opt/kovra browser/kovra-browser"));
  EXPECT_FALSE(DefaultBrowser::IsDefaultBrowser("/usr/bin/another-browser"));
  ASSERT_TRUE(DefaultBrowser::UnregisterAsDefaultBrowser());
  EXPECT_FALSE(DefaultBrowser::IsDefaultBrowser(program));
}

} // namespace
