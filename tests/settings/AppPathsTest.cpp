/*
 * Checks how InitAppPaths picks the profile folder from HOME, KOVRA_HOME, XDG_CONFIG_HOME and the
 * executable folder, and that AppPath, IniPath and SystemIniPath follow that choice. Each case
 * sets the variables through scoped EnvVar guards, calls InitAppPaths, then reads the three
 * getters, so they must reflect the most recent init.
 */
#include "settings/AppPaths.h"

#include "TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Sets or clears an environment variable for one scope.
class EnvVar {
public:
  // Saves the current value before changing it; a null pointer unsets the variable instead of
  // setting it empty.
  EnvVar(const char *name, const QString *value) : m_name(name), m_old(qgetenv(name)) {
    if (value)
      qputenv(name, value->toLocal8Bit());
    else
      qunsetenv(name);
  }
  ~EnvVar() {
    // A null saved value is put back by unsetting the variable.
    if (m_old.isNull())
      qunsetenv(m_name);
    else
      qputenv(m_name, m_old);
  }

private:
  const char *m_name;
  QByteArray m_old;
};

} // namespace

TEST(AppPaths, ChoosesTheProfileFolder) {
  TestEnv env;
  const QString portable = env.path("portable");
  TestEnv::writeFile(portable + "/Browser.ini", "[Option]\n");
  const QString plainExe = env.path("bin");
  QDir().mkpath(plainExe);
  const QString xdg = env.path("xdg");
  const QString userHome = env.path("user");
  const QString relative = "relative/config";

  // A null kovraHome or xdgConfig unsets that variable, and an empty exeDir passes no executable
  // folder. The cases give the order: KOVRA_HOME beats a portable folder, a folder holding
  // Browser.ini beats XDG_CONFIG_HOME, and a relative XDG_CONFIG_HOME is ignored in favour of
  // HOME/.config.
  const struct {
    const char *name;
    const QString *kovraHome, *xdgConfig;
    QString exeDir, expected;
  } cases[] = {
      {"KOVRA_HOME wins", &xdg, &xdg, portable, xdg + "/"},
      {"KOVRA_HOME keeps its slash", &userHome, nullptr, "", userHome + "/"},
      {"portable copy", nullptr, &xdg, portable, portable + "/"},
      {"executable without Browser.ini", nullptr, &xdg, plainExe, xdg + "/kovra-browser/"},
      {"no XDG_CONFIG_HOME", nullptr, nullptr, "", userHome + "/.config/kovra-browser/"},
      {"relative XDG_CONFIG_HOME", nullptr, &relative, "", userHome + "/.config/kovra-browser/"},
  };
  // The guards live inside the loop, so each case restores the environment before the next one
  // starts. HOME is always userHome, so the fallback cases land inside the test folder.
  for (const auto &c : cases) {
    EnvVar home("HOME", &userHome);
    EnvVar kovra("KOVRA_HOME", c.kovraHome);
    EnvVar config("XDG_CONFIG_HOME", c.xdgConfig);
    InitAppPaths(c.exeDir);
    EXPECT_EQ(AppPath(), c.expected) << c.name;
    // The chosen folder must exist as a directory once InitAppPaths returns.
    EXPECT_TRUE(QFileInfo(c.expected).isDir()) << c.name;
    EXPECT_EQ(IniPath(), c.expected + "Browser.ini") << c.name;
    EXPECT_EQ(SystemIniPath(), c.expected + "System.ini") << c.name;
  }
}

// env.home() already ends in '/', since other tests append file names to it directly, and AppPath
// must return it with no second slash.
TEST(AppPaths, TrailingSlashIsNotDoubled) {
  TestEnv env;
  const QString withSlash = env.home();
  EnvVar kovra("KOVRA_HOME", &withSlash);
  InitAppPaths(QString());
  EXPECT_EQ(AppPath(), withSlash);
}

// The inner TestEnv affects InitAppPaths only while it lives. The third init, after it is gone,
// must give first's folder again, so no earlier result is kept.
TEST(AppPaths, EachInitFollowsTheEnvironmentOfThatMoment) {
  TestEnv first;
  InitAppPaths(QString());
  EXPECT_EQ(AppPath(), first.home());
  {
    TestEnv second;
    InitAppPaths(QString());
    EXPECT_EQ(IniPath(), second.home() + "Browser.ini");
  }
  InitAppPaths(QString());
  EXPECT_EQ(AppPath(), first.home());
}
