/*
 * Reads the start page afresh on each call; a value of only whitespace counts as missing, while
 * any other value is returned untrimmed.
 */
#include "system/HomePage.h"

#include "settings/AppPaths.h"
#include "settings/IniFile.h"

QString GetHomePage() {
  const QString page =
      IniFile(SystemIniPath()).readString(QStringLiteral("Main"), QStringLiteral("Start Page"), {});
  return page.trimmed().isEmpty() ? QStringLiteral("about:blank") : page;
}
