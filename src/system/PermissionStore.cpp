/*
 * Keeps remembered permission answers in one ini section, opening the file anew for every read and
 * write so that outside edits are seen. Each write loads the file, changes one key, saves the
 * whole file and returns whether the save worked.
 */
#include "system/PermissionStore.h"

#include "settings/AppPaths.h"
#include "settings/IniFile.h"

namespace {
const QString kSection = QStringLiteral("Permissions");

QString keyOf(const QString &origin, const QString &permission) {
  return origin.toLower() + QLatin1Char(' ') + permission;
}
} // namespace

PermissionStore::PermissionStore(const QString &systemIni)
    : m_iniPath(systemIni.isEmpty() ? SystemIniPath() : systemIni) {}

std::optional<bool> PermissionStore::remembered(const QString &origin,
                                                const QString &permission) const {
  // Read afresh each time: questions are rare and the file may have been
  // edited since.
  const QString value =
      IniFile(m_iniPath).readString(kSection, keyOf(origin, permission), QString()).toLower();
  if (value == QLatin1String("allow"))
    return true;
  if (value == QLatin1String("deny"))
    return false;
  return std::nullopt;
}

bool PermissionStore::remember(const QString &origin, const QString &permission, bool allowed) {
  // An empty origin is refused without touching the file.
  if (origin.isEmpty())
    return false;
  IniFile ini(m_iniPath);
  ini.writeString(kSection, keyOf(origin, permission),
                  allowed ? QStringLiteral("allow") : QStringLiteral("deny"));
  return ini.save();
}

bool PermissionStore::forget(const QString &origin, const QString &permission) {
  IniFile ini(m_iniPath);
  // A key that is already absent counts as forgotten, and nothing is written.
  if (!ini.valueExists(kSection, keyOf(origin, permission)))
    return true;
  ini.deleteKey(kSection, keyOf(origin, permission));
  return ini.save();
}
