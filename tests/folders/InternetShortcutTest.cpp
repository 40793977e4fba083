// Favorite files: safe names, unique names, whole-or-nothing shortcuts.
#include "folders/InternetShortcut.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

TEST(InternetShortcut, SafeFileNameReplacesOrDropsTheNineReservedCharacters) {
  const struct {
    QString title;
    QString safe;
  } cases[] = {
      {"Plain title", "Plain title"},
      {"a/b", "a_b"},
      {"a//b", "a_b"},         // a second one after "_" is dropped
      {"/leading", "leading"}, // nothing kept yet: dropped
      {"a:*?b", "a_b"},
      {"x_/y", "x_y"}, // the kept text already ends with "_"
      {"say \"hi\"", "say _hi_"},
      {"<>|\\", ""},
      {QString::fromUtf8("caf\xC3\xA9\t\x01"), QString::fromUtf8("caf\xC3\xA9\t\x01")},
      {QString(300, 'x'), QString(240, 'x')},
  };
  for (const auto &c : cases)
    EXPECT_EQ(InternetShortcut::SafeFileName(c.title), c.safe) << c.title.toStdString();
}

TEST(InternetShortcut, WritesWholeShortcutsUnderUniqueNames) {
  TestEnv env;
  const QString folder = env.path("fav/sub"); // missing: made on write
  const QString first = InternetShortcut::UniqueShortcutName(folder, "A: page", ".url");
  EXPECT_EQ(first, folder + "/A_ page.url");
  ASSERT_TRUE(InternetShortcut::Write(first, "http://a.test/?q=1"));
  EXPECT_EQ(TestEnv::readFile(first),
            QByteArray("[InternetShortcut]\r\nURL=http://a.test/?q=1\r\n"));
  EXPECT_EQ(InternetShortcut::ReadUrl(first), "http://a.test/?q=1");

  EXPECT_EQ(InternetShortcut::UniqueShortcutName(folder, "A: page", ".url"),
            folder + "/A_ page(1).url");
  EXPECT_EQ(InternetShortcut::UniqueShortcutName(folder, "", ".url"), folder + "/untitled.url");

  // A line break cannot smuggle a second key into the file.
  ASSERT_TRUE(InternetShortcut::Write(first, "http://b.test/\r\nIconFile=/etc/x"));
  EXPECT_EQ(InternetShortcut::ReadUrl(first), "http://b.test/IconFile=/etc/x");

  // Nothing to write, or nowhere to write it: false, and the file as it was.
  const QByteArray before = TestEnv::readFile(first);
  EXPECT_FALSE(InternetShortcut::Write(first, ""));
  EXPECT_FALSE(InternetShortcut::Write(first + "/under-a-file.url", "http://c.test/"));
  EXPECT_EQ(TestEnv::readFile(first), before);
}
