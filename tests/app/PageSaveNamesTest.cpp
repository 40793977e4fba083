// What a page's title becomes on disk when it is saved as an HTML file, and
// where Quick Save puts it.
#include "app/PageSaveNames.h"
#include "TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <gtest/gtest.h>

using namespace PageSaveNames;

namespace {
// Points HOME at a fresh folder of the test environment for each test, restores it afterwards, and
// makes a pages folder to save into. The tests hand titles through QuickSaveNameSource or
// SaveAllNameSource to SaveTarget and look only at the file name it picks in that folder. A last
// test checks which folder ResolveQuickSaveFolder settles on.
class PageSaveNamesTest : public testing::Test {
protected:
  void SetUp() override {
    // Kept so TearDown can put it back; the documents fallback below looks under HOME, so HOME
    // must point into the test environment.
    m_home = qgetenv("HOME");
    qputenv("HOME", env.path("home").toLocal8Bit());
    QDir().mkpath(env.path("home"));
    folder = env.path("pages/");
    QDir().mkpath(folder);
  }
  void TearDown() override { qputenv("HOME", m_home); }

  TestEnv env;
  QString folder;
  QByteArray m_home;
};
} // namespace

TEST_F(PageSaveNamesTest, QuickSaveNames) {
  const struct {
    QString title;
    QString file;
  } cases[] = {
      {"http://a/b??c", "a_b_c.htm"},
      {"HTTP://Host/Page", "Host_Page.htm"},
      {"", "about_blank.htm"},
      {"https://a/b", "https_a_b.htm"}, // only "http://" is dropped
      {"Plain title", "Plain title.htm"},
      {"\"*/:<>?\\|", "untitled.htm"},
      {"???", "untitled.htm"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(QFileInfo(SaveTarget(folder, QuickSaveNameSource(c.title))).fileName(), c.file)
        << c.title.toStdString();
}

// Save All keeps the scheme, so "://" also becomes one _, and an empty title becomes untitled
// rather than about_blank.
TEST_F(PageSaveNamesTest, SaveAllKeepsTheTitleAsItIs) {
  EXPECT_EQ(QFileInfo(SaveTarget(folder, SaveAllNameSource("http://a/b"))).fileName(),
            "http_a_b.htm");
  EXPECT_EQ(QFileInfo(SaveTarget(folder, SaveAllNameSource(""))).fileName(), "untitled.htm");
}

TEST_F(PageSaveNamesTest, RepeatedTitlesAreNumbered) {
  // SaveTarget only picks a free name; each file is written before the next call, so the second
  // call finds Title.htm taken and returns Title(1).htm.
  for (const char *expected : {"Title.htm", "Title(1).htm", "Title(2).htm"}) {
    const QString path = SaveTarget(folder, QuickSaveNameSource("Title"));
    EXPECT_EQ(QFileInfo(path).fileName(), expected);
    TestEnv::writeFile(path, "x");
  }
}

TEST_F(PageSaveNamesTest, LongTitlesGiveNamesTheFileSystemTakes) {
  // Latin, Cyrillic (2 bytes a character) and characters outside the basic
  // plane (surrogate pairs, 4 bytes): cut by bytes, never inside a character.
  for (const QString &title : {QString(10000, QLatin1Char('a')), QString(10000, QChar(0x0436)),
                               QString::fromUtf8("\xF0\x9F\x98\x80").repeated(5000)}) {
    const QString path = SaveTarget(folder, QuickSaveNameSource(title));
    const QString name = QFileInfo(path).fileName();
    EXPECT_LE(name.toUtf8().size(), 255);
    // A character takes at most 4 bytes, so a cut on a character boundary loses at most 3 of the
    // MaxNameBytes; the added 4 is ".htm".
    EXPECT_GE(name.toUtf8().size(), MaxNameBytes - 3 + 4); // cut, not dropped
    EXPECT_TRUE(name.endsWith(".htm"));
    EXPECT_FALSE(name.contains(QChar::ReplacementCharacter));
    // The cut name and the numbered one, picked once the first file exists, must both be accepted
    // by the file system, or commit fails.
    for (int n = 0; n < 2; ++n) { // and its numbered twin
      const QString p = SaveTarget(folder, QuickSaveNameSource(title));
      QSaveFile f(p);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("<html></html>");
      EXPECT_TRUE(f.commit()) << f.errorString().toStdString();
    }
  }
}

TEST_F(PageSaveNamesTest, QuickSaveFolderFallsBackToTheDocumentsFolder) {
  const QString documents = env.path("home/Documents");
  QString path;
  // There is no Documents folder under HOME yet, so there is nothing to fall back to and the call
  // fails.
  EXPECT_FALSE(ResolveQuickSaveFolder(path)) << "no documents folder yet";
  QDir().mkpath(documents);
  for (const QString &start : {QString(), env.path("vanished")}) {
    path = start;
    EXPECT_TRUE(ResolveQuickSaveFolder(path));
    EXPECT_EQ(path, documents);
  }
  path = folder;
  EXPECT_TRUE(ResolveQuickSaveFolder(path));
  EXPECT_EQ(path, folder) << "an existing folder stays";
}
