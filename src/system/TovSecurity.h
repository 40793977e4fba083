#pragma once

#include "platform/FileStamp.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

class QUrl;

// The security zone of an address, by our own rules:
//   file:                                  0 local machine
//   a site listed in System.ini [ZoneMap]  its zone there: 1, 2 or 4
//   a host without dots, a private address 1 local intranet
//   anything else                          3 Internet
// A listed site wins over the intranet guess, so a user can still mark an
// intranet host trusted or restricted. [ZoneMap] keys are host names
// ("www.example.com", "intranet", "192.168.1.5"); a name also covers its
// sub-domains unless one of them is listed itself.
//
// One instance shows the zone of the active page (the status bar's zone
// panel); the same rules decide which pages run without scripts (zone 4).
class TovSecurity {
public:
  enum Zone { LocalMachine = 0, Intranet = 1, Trusted = 2, Internet = 3, Restricted = 4 };
  static constexpr int ZoneCount = 5;

  // `systemIni` is the file that holds [ZoneMap]; empty means SystemIniPath().
  explicit TovSecurity(const QString &systemIni = QString());

  QString URL() const { return m_url; }
  void setURL(const QString &url); // stores the address and maps it to its zone
  int ZoneIndex() const { return m_zone; }
  QString ZoneDisplayName() const { return ZoneName(m_zone); }

  static QString ZoneName(int zone);

  // The zone of an address, reading the zone map when the file has changed.
  int MapUrlToZone(const QString &url);
  // Adds the site of `url` to `zone` (1, 2 or 4), or takes it out of it.
  // Returns false when the file could not be written or the zone is not one
  // a site can be put in.
  bool SetZoneMapping(const QString &url, int zone, bool remove);
  // The sites the zone map puts in `zone`, sorted.
  QStringList Sites(int zone);

  // The rules alone, on a zone map of lower-case host -> zone.
  static int ZoneFor(const QUrl &url, const QHash<QString, int> &zoneMap);
  static bool IsPrivateHost(const QString &host);

private:
  void reloadMapIfChanged();

  QString m_iniPath;
  QString m_url = QStringLiteral("about:blank");
  int m_zone = Internet;
  QHash<QString, int> m_map;
  std::optional<FileStamp> m_mapStamp; // of the file the map was read from
};
