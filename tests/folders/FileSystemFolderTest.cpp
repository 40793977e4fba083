// The disk folder behind the menus, against the files a favorites folder
// can really hold: broken, huge, binary, unreadable, oddly named, looping.
#include "folders/FileSystemFolder.h"
#include "TestEnv.h"
#include "Wait.h"
#include "folders/InternetShortcut.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {
ShellItemInfo find(const QList<ShellItemInfo> &items, const QString &name) {
  for (const ShellItemInfo &i : items)
    if (i.displayName == name)
      return i;
  return {};
}
} // namespace

TEST(FileSystemFolder, BrokenShortcutsShowWithoutAnAddress) {
  TestEnv env;
  const QString dir = env.path("fav");
  TestEnv::writeFile(dir + "/empty.url", "");
  const char binary[] = "\0\xff\xfe[InternetShortcut\0\x01";
  TestEnv::writeFile(dir + "/binary.url", QByteArray(binary, sizeof binary - 1));
  // 10 MB with no line break at all, the address after it.
  TestEnv::writeFile(dir + "/huge.url",
                     QByteArray(10 * 1024 * 1024, 'x') + "\n[InternetShortcut]\nURL=http://late/");
  TestEnv::writeFile(dir + "/locked.url", "[InternetShortcut]\nURL=http://locked/");
  ::chmod(QFile::encodeName(dir + "/locked.url").constData(), 0);
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir + "/pipe.url").constData(), 0600), 0);
  TestEnv::writeFile(dir + "/bad.lnk", "not a link");
  TestEnv::writeFile(dir + "/good.url", "[InternetShortcut]\r\nURL=http://good/\r\n");

  QElapsedTimer clock;
  clock.start();
  const QList<ShellItemInfo> items = FileSystemFolder(dir).items();
  EXPECT_LT(clock.elapsed(), 2000 * kSlowdown);
  EXPECT_EQ(items.size(), 7);
  for (const char *name : {"empty", "binary", "huge", "pipe", "bad"}) {
    const ShellItemInfo i = find(items, name);
    EXPECT_EQ(i.id.section('.', 0, 0), name);
    EXPECT_TRUE(i.infoTip.isEmpty()) << name;
  }
  if (::geteuid() != 0) { // root reads anything
    EXPECT_TRUE(find(items, "locked").infoTip.isEmpty());
  }
  EXPECT_EQ(find(items, "good").infoTip, "http://good/");
}

TEST(FileSystemFolder, NamesThatAreNotUtf8AreShown) {
  TestEnv env;
  const QByteArray dir = QFile::encodeName(env.path("fav"));
  TestEnv::writeFile(env.path("fav/ok.url"), "[InternetShortcut]\nURL=http://ok/");
  const QByteArray raw = dir + "/caf\xe9 \xff.url";
  FILE *f = std::fopen(raw.constData(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("[InternetShortcut]\nURL=http://latin1/\n", f);
  std::fclose(f);
  const QList<ShellItemInfo> items = FileSystemFolder(env.path("fav")).items();
  ASSERT_EQ(items.size(), 2);
  const ShellItemInfo odd = items.at(0).displayName == "ok" ? items.at(1) : items.at(0);
  EXPECT_TRUE(odd.displayName.startsWith("caf"));
  EXPECT_FALSE(odd.displayName.endsWith(".url"));
}

TEST(FileSystemFolder, SymbolicLinkLoopsAreNeverEntered) {
  TestEnv env;
  const QString root = env.path("fav");
  TestEnv::writeFile(root + "/sub/page.url", "[InternetShortcut]\nURL=http://p/");
  ASSERT_TRUE(QFile::link(root, root + "/sub/back"));          // up the chain
  ASSERT_TRUE(QFile::link(root + "/sub", root + "/self-sub")); // a second way in
  ASSERT_TRUE(QFile::link(root + "/sub/missing", root + "/dangling"));

  FileSystemFolder folder(root);
  const QList<ShellItemInfo> top = folder.items();
  const ShellItemInfo sub = find(top, "sub");
  ASSERT_TRUE(sub.isFolder);
  auto inner = folder.subFolder(sub);
  ASSERT_NE(inner, nullptr);
  // "back" leads to a folder already open above: left out.
  const QList<ShellItemInfo> innerItems = inner->items();
  EXPECT_TRUE(find(innerItems, "back").id.isEmpty());
  EXPECT_EQ(find(innerItems, "page").infoTip, "http://p/");
  // A link to a sibling is fine, but inside it the way back is cut again.
  auto viaLink = folder.subFolder(find(top, "self-sub"));
  ASSERT_NE(viaLink, nullptr);
  EXPECT_TRUE(find(viaLink->items(), "back").id.isEmpty());
  EXPECT_FALSE(find(top, "dangling").isFolder);
}
