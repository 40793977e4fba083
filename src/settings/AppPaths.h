#pragma once

#include <QString>

// The profile folder that holds Browser.ini, System.ini, History.db and the
// folders "Languages", "Groups", "ExtTools" and "Favorites":
//   1. $KOVRA_HOME when set;
//   2. else the executable's folder when it already holds Browser.ini (a
//      portable copy);
//   3. else $XDG_CONFIG_HOME/kovra-browser/ (~/.config/kovra-browser/).
// Always ends with '/'. Computed by InitAppPaths, before anything reads
// settings; the folder is created when missing. Each call computes afresh.
// Until the first call, AppPath() follows the environment of the moment (with
// no executable folder) and creates nothing, which is what single-subsystem
// tests with their own KOVRA_HOME rely on. Call from the main thread.
void InitAppPaths(const QString &executableDir);
QString AppPath();
QString IniPath();       // AppPath() + "Browser.ini"
QString SystemIniPath(); // AppPath() + "System.ini"

// The folder of what comes with the program (shipped language files, the
// manual): $KOVRA_DATA_DIR when set; else <prefix>/share/kovra-browser/ for
// an installed program (the executable in <prefix>/bin); else the
// executable's own folder, as in a build. Ends with '/'; empty before
// InitAppPaths unless the environment names it.
QString ProgramDataPath();
