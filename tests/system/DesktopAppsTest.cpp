// The desktop's applications read from their entries: command lines of Exec
// values, the default handler of a type, the applications for a type.
#include "system/DesktopApps.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

TEST(DesktopApps, ExecValuesBecomeCommandLines) {
  const struct {
    const char *exec;
    QStringList files;
    QStringList expected;
  } cases[] = {
      {"editor %f", {"/tmp/a b.html"}, {"editor", "/tmp/a b.html"}},
      {"editor --new-window %U", {"/x", "/y"}, {"editor", "--new-window", "/x", "/y"}},
      {"\"/opt/My Editor/bin/edit\" %F", {"/x"}, {"/opt/My Editor/bin/edit", "/x"}},
      // Field codes without meaning here are dropped, "%%" is a percent sign.
      {"edit %i %c --rate=50%% %k %u", {}, {"edit", "--rate=50%"}},
      // The string escape of a backslash, then the quoting's own.
      {"\"/opt/a\\\\\"b/edit\" %f", {"/x"}, {"/opt/a\"b/edit", "/x"}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(DesktopApps::CommandLine(c.exec, c.files), c.expected) << c.exec;
}

TEST(DesktopApps, TheDefaultHandlerAndTheApplicationsOfAType) {
  TestEnv env;
  const QByteArray saved = qgetenv("XDG_DATA_DIRS");
  qputenv("XDG_DATA_DIRS", env.path("system").toLocal8Bit());
  TestEnv::writeFile(
      env.path("config/mimeapps.list"),
      "[Added Associations]\nx-scheme-handler/mailto=wrong.desktop\n"
      "[Default Applications]\nx-scheme-handler/mailto=mailer.desktop;other.desktop\n");
  const QByteArray app = "[Desktop Entry]\nType=Application\nName=%1\nExec=%1 %f\nMimeType=%2\n";
  const auto entry = [&](const QString &path, const char *name, const char *types,
                         const char *extra = "") {
    TestEnv::writeFile(path, QString(app).arg(name, types).toUtf8() + extra);
  };
  entry(env.path("data/applications/mailer.desktop"), "Mailer", "x-scheme-handler/mailto;");
  entry(env.path("data/applications/zed.desktop"), "zed", "text/html;");
  entry(env.path("system/applications/Alpha.desktop"), "Alpha", "text/plain;text/html;");
  entry(env.path("system/applications/web.desktop"), "Web", "text/html;",
        "Categories=Network;WebBrowser;\n");
  entry(env.path("system/applications/hidden.desktop"), "Hidden", "text/html;", "Hidden=true\n");
  // The user's own entry of an id hides the system's.
  entry(env.path("data/applications/shadow.desktop"), "Mine", "text/plain;");
  entry(env.path("system/applications/shadow.desktop"), "Theirs", "text/html;");

  EXPECT_EQ(DesktopApps::DefaultFor("x-scheme-handler/mailto"), "mailer.desktop");
  EXPECT_EQ(DesktopApps::DefaultFor("x-scheme-handler/news"), "");
  DesktopApps::App mailer;
  ASSERT_TRUE(DesktopApps::Find("mailer.desktop", &mailer));
  EXPECT_EQ(mailer.exec, "Mailer %f");

  QStringList names;
  for (const auto &a : DesktopApps::AppsFor("text/html", "WebBrowser"))
    names << a.name;
  EXPECT_EQ(names, QStringList({"Alpha", "zed"}));
  qputenv("XDG_DATA_DIRS", saved);
}

} // namespace
