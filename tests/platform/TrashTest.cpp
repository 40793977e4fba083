// The trash: what goes there can be put back (its .trashinfo says from
// where), and what cannot go there stays where it was.
#include "platform/Trash.h"
#include "TestEnv.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
QString trashFolder(const TestEnv &env) {
  return env.path("data/Trash");
}

// The Path= line of an item's .trashinfo, decoded; empty without a valid
// DeletionDate= line.
QString trashedFrom(const TestEnv &env, const QString &name) {
  const QByteArray info = TestEnv::readFile(trashFolder(env) + "/info/" + name + ".trashinfo");
  if (!info.startsWith("[Trash Info]\n"))
    return QString();
  QString from;
  bool dated = false;
  for (const QByteArray &line : info.split('\n')) {
    if (line.startsWith("Path="))
      from = QUrl::fromPercentEncoding(line.mid(5));
    if (line.startsWith("DeletionDate="))
      dated = QDateTime::fromString(line.mid(13), "yyyy-MM-dd'T'HH:mm:ss").isValid();
  }
  return dated ? from : QString();
}
} // namespace

TEST(Trash, FilesAndWholeFoldersGoThereAndSayWhereFrom) {
  TestEnv env;
  EXPECT_EQ(Trash::Folder(), trashFolder(env));
  const QString fav = env.path("fav");
  TestEnv::writeFile(fav + "/a b%.url", "one");
  TestEnv::writeFile(fav + "/sub/a b%.url", "two");
  TestEnv::writeFile(fav + "/Folder/inner/x.url", "three");

  struct Case {
    QString path;
    QString name; // in the trash
    QByteArray content;
  } cases[] = {
      {fav + "/a b%.url", "a b%.url", "one"},
      {fav + "/sub/a b%.url", "a b% (2).url", "two"}, // the name is taken
      {fav + "/Folder", "Folder", ""},
  };
  for (const Case &c : cases) {
    QString trashed;
    ASSERT_TRUE(Trash::MoveToTrash(c.path, &trashed)) << c.path.toStdString();
    EXPECT_FALSE(QFileInfo::exists(c.path));
    EXPECT_EQ(trashed, trashFolder(env) + "/files/" + c.name);
    EXPECT_EQ(trashedFrom(env, c.name), c.path);
    if (!c.content.isEmpty()) {
      EXPECT_EQ(TestEnv::readFile(trashed), c.content);
    }
  }
  EXPECT_EQ(TestEnv::readFile(trashFolder(env) + "/files/Folder/inner/x.url"), "three");
  EXPECT_FALSE(Trash::MoveToTrash(fav + "/gone.url"));
}

TEST(Trash, WithoutATrashTheItemStaysUntouched) {
  TestEnv env;
  // Something that is not a folder where the trash should be.
  TestEnv::writeFile(trashFolder(env), "not a folder");
  const QString fav = env.path("fav");
  TestEnv::writeFile(fav + "/page.url", "kept");
  EXPECT_FALSE(Trash::MoveToTrash(fav + "/page.url"));
  EXPECT_EQ(TestEnv::readFile(fav + "/page.url"), "kept");
  // Nothing was put anywhere else instead (the working folder, say).
  EXPECT_EQ(QDir(fav).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList({"page.url"}));
  EXPECT_FALSE(QFileInfo::exists(QDir::currentPath() + "/files/page.url"));
}
