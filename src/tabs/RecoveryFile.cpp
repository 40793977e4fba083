/*
 * Maps a session to and from numbered keys of one INI section, with tabs counted from 1.
 */
#include "tabs/RecoveryFile.h"

#include "settings/IniFile.h"

namespace {
const QString kSection = QStringLiteral("Recovery");
}

bool TRecoveredSession::isEmpty() const {
  // An empty list of addresses, or one holding only empty and blank addresses, counts as empty.
  for (const QString &url : urls)
    if (!url.isEmpty() && url.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) != 0)
      return false;
  return true;
}

TRecoveredSession RecoveryFile::read(const QString &path) {
  const IniFile ini(path);
  TRecoveredSession s;
  // A negative count reads as 0, and a larger one reads as MaxTabs.
  const int count = qBound(0, ini.readInteger(kSection, QStringLiteral("Count"), 0), MaxTabs);
  for (int i = 1; i <= count; ++i) {
    const QString n = QString::number(i);
    const QString url = ini.readString(kSection, QStringLiteral("Url") + n, QString());
    // A tab without an address is what a hand-edited or damaged file leaves;
    // it has nothing to restore.
    if (url.isEmpty())
      continue;
    s.urls << url;
    s.locked << ini.readBool(kSection, QStringLiteral("Locked") + n, false);
  }
  const int active = ini.readInteger(kSection, QStringLiteral("Active"), 0) - 1;
  // Active is stored counted from 1. A value of 0 or one out of range falls back to the first tab
  // read, or to -1 when no tab was read.
  s.active = (active >= 0 && active < s.urls.size()) ? active : (s.urls.isEmpty() ? -1 : 0);
  return s;
}

bool RecoveryFile::write(const QString &path, const TRecoveredSession &s) {
  IniFile ini;
  ini.writeInteger(kSection, QStringLiteral("Count"), int(s.urls.size()));
  ini.writeInteger(kSection, QStringLiteral("Active"), s.active + 1);
  for (int i = 0; i < s.urls.size(); ++i) {
    const QString n = QString::number(i + 1);
    ini.writeString(kSection, QStringLiteral("Url") + n, s.urls[i]);
    // Only locked tabs get a key, and read() gives the rest false; value(i) also gives false when
    // the locked list is shorter than urls.
    if (s.locked.value(i))
      ini.writeBool(kSection, QStringLiteral("Locked") + n, true);
  }
  return ini.saveAs(path);
}
