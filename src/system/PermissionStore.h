#pragma once

#include <QString>

#include <optional>

// The answers a user asked us to remember to a site's permission requests:
// System.ini [Permissions], one key per site and permission,
//   "<origin> <permission>" = allow | deny
// e.g. "https://maps.example.com geolocation=allow". Anything else in a value
// counts as not remembered, so the site is asked again.
class PermissionStore {
public:
  // `systemIni` is the file that holds [Permissions]; empty means SystemIniPath().
  explicit PermissionStore(const QString &systemIni = QString());

  std::optional<bool> remembered(const QString &origin, const QString &permission) const;
  // Returns false when the file could not be written.
  bool remember(const QString &origin, const QString &permission, bool allowed);
  bool forget(const QString &origin, const QString &permission);

private:
  QString m_iniPath;
};
