// Tools of the tools folder: the command of a desktop entry, the entry the
// add dialog writes, and what a tool that cannot start says.
#include "folders/ExternalToolLaunch.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

using namespace ExternalToolLaunch;

// Each case pairs an Exec line with the arguments ExecArguments must return. Field codes such as
// %U and %f vanish, even when glued to an argument: "--file=%f" leaves "--file=". A doubled %%
// becomes one %, a quoted path with a space stays one argument, and an empty line gives no
// arguments at all.
TEST(ExternalToolLaunch, ExecDropsFieldCodesAndKeepsQuoting) {
  const struct {
    QString exec;
    QStringList args;
  } cases[] = {
      {"gedit %U", {"gedit"}},
      {"\"/opt/My Tool/run\" --new %f", {"/opt/My Tool/run", "--new"}},
      {"printf 100%%", {"printf", "100%"}},
      {"tool --file=%f", {"tool", "--file="}},
      {"", {}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ExecArguments(c.exec), c.args) << c.exec.toStdString();
}

// AddTool returns the path of the file it wrote. The checks read that file back and look for the
// header on the first line, then the Type, Exec, Name and Icon keys.
TEST(ExternalToolLaunch, AddWritesAnEntryPerToolWithoutOverwriting) {
  TestEnv env;
  const QString folder = env.path("tools");
  QDir().mkpath(folder);
  const QString first = AddTool(folder, "Editor", "gedit --new-window", "accessories-text-editor");
  ASSERT_EQ(first, folder + "/Editor.desktop");
  const QByteArray text = TestEnv::readFile(first);
  EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
  EXPECT_TRUE(text.contains("Type=Application\nExec=gedit --new-window\n"));
  EXPECT_TRUE(text.contains("Name=Editor\n"));
  EXPECT_TRUE(text.contains("Icon=accessories-text-editor\n"));

  // Adding the same name again gets " (2)" instead of replacing the first file. An address given
  // as the command makes a Link entry with a URL key in place of Exec, and an empty icon writes no
  // Icon key at all.
  const QString second = AddTool(folder, "Editor", "https://example.com/", "");
  EXPECT_EQ(second, folder + "/Editor (2).desktop");
  const QByteArray link = TestEnv::readFile(second);
  EXPECT_TRUE(link.contains("Type=Link\nURL=https://example.com/\n"));
  EXPECT_FALSE(link.contains("Icon="));

  // A name that is no file name still makes one inside the folder, and not a
  // hidden one the menu would leave out.
  EXPECT_EQ(AddTool(folder, "../a/b", "x", ""), folder + "/Tool.._a_b.desktop");
}

// Three ways Run can fail, each returning false with a message: the Exec program does not exist
// (the message names it), the entry file is missing, or the entry has no Exec line.
TEST(ExternalToolLaunch, AToolThatCannotStartSaysWhy) {
  TestEnv env;
  const QString folder = env.path("tools");
  QDir().mkpath(folder);
  const QString entry = folder + "/Gone.desktop";
  TestEnv::writeFile(entry, "[Desktop Entry]\nType=Application\nExec=/no/such/program-xyz %f\n");
  QString error;
  EXPECT_FALSE(ExternalToolLaunch::Run(entry, error));
  EXPECT_TRUE(error.contains("/no/such/program-xyz")) << error.toStdString();

  error.clear();
  EXPECT_FALSE(ExternalToolLaunch::Run(folder + "/missing.desktop", error));
  EXPECT_FALSE(error.isEmpty());

  TestEnv::writeFile(folder + "/Empty.desktop", "[Desktop Entry]\nType=Application\n");
  error.clear();
  EXPECT_FALSE(ExternalToolLaunch::Run(folder + "/Empty.desktop", error));
  EXPECT_FALSE(error.isEmpty());
}

// Run is also handed a plain executable script instead of a desktop entry. The script touches a
// marker file. The loop polls up to 200 times at 20 ms, about four seconds, because the marker
// appears only once the separate process has run.
TEST(ExternalToolLaunch, AnExecutableStarts) {
  TestEnv env;
  const QString marker = env.path("ran");
  const QString script = env.path("tool.sh");
  TestEnv::writeFile(script, "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n");
  // Without the owner execute bit the script could not be started directly.
  QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
  QString error;
  ASSERT_TRUE(ExternalToolLaunch::Run(script, error)) << error.toStdString();
  for (int i = 0; i < 200 && !QFile::exists(marker); ++i)
    QThread::msleep(20);
  EXPECT_TRUE(QFile::exists(marker));
}
