#include "system/TovSecurity.h"

#include "i18n/Messages.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"

#include <QHostAddress>
#include <QUrl>

namespace {
const QString kZoneMap = QStringLiteral("ZoneMap");

bool isMappableZone(int zone) {
  return zone == TovSecurity::Intranet || zone == TovSecurity::Trusted ||
         zone == TovSecurity::Restricted;
}

// A map key may have been written as a whole address; only its host counts.
// An address without a host ("about:blank") names no site.
QString siteKey(const QString &text) {
  const QString t = text.trimmed();
  const QUrl u(t);
  const QString host = u.scheme().isEmpty() ? t : u.host();
  return host.toLower();
}
} // namespace

TovSecurity::TovSecurity(const QString &systemIni)
    : m_iniPath(systemIni.isEmpty() ? SystemIniPath() : systemIni) {}

void TovSecurity::setURL(const QString &url) {
  m_url = url;
  m_zone = MapUrlToZone(url);
}

QString TovSecurity::ZoneName(int zone) {
  switch (zone) {
  case LocalMachine:
    return Messages::text("COV_ZoneLocalMachine");
  case Intranet:
    return Messages::text("COV_ZoneIntranet");
  case Trusted:
    return Messages::text("COV_ZoneTrusted");
  case Internet:
    return Messages::text("COV_ZoneInternet");
  case Restricted:
    return Messages::text("COV_ZoneRestricted");
  }
  return QString();
}

int TovSecurity::MapUrlToZone(const QString &url) {
  reloadMapIfChanged();
  return ZoneFor(QUrl(url), m_map);
}

bool TovSecurity::SetZoneMapping(const QString &url, int zone, bool remove) {
  const QString host = siteKey(url);
  if (host.isEmpty() || !isMappableZone(zone))
    return false;
  IniFile ini(m_iniPath);
  if (remove) {
    // Only a site listed in that very zone leaves it.
    if (ini.readInteger(kZoneMap, host, -1) != zone)
      return true;
    ini.deleteKey(kZoneMap, host);
  } else {
    ini.writeInteger(kZoneMap, host, zone);
  }
  const bool ok = ini.save();
  m_mapStamp.reset(); // read again on the next question
  return ok;
}

QStringList TovSecurity::Sites(int zone) {
  reloadMapIfChanged();
  QStringList sites;
  for (auto it = m_map.cbegin(); it != m_map.cend(); ++it)
    if (it.value() == zone)
      sites << it.key();
  sites.sort();
  return sites;
}

int TovSecurity::ZoneFor(const QUrl &url, const QHash<QString, int> &zoneMap) {
  if (url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0)
    return LocalMachine;
  const QString host = url.host().toLower();
  if (host.isEmpty())
    return Internet;
  // The host itself, then each parent domain: "a.b.example.com" is covered
  // by "example.com". Addresses are only ever matched whole.
  const bool isAddress = !QHostAddress(host).isNull();
  for (QString name = host; !name.isEmpty();) {
    const auto it = zoneMap.constFind(name);
    if (it != zoneMap.constEnd())
      return it.value();
    const int dot = name.indexOf(QLatin1Char('.'));
    if (isAddress || dot < 0)
      break;
    name = name.mid(dot + 1);
  }
  if (!host.contains(QLatin1Char('.')) && !host.contains(QLatin1Char(':')))
    return Intranet;
  return IsPrivateHost(host) ? Intranet : Internet;
}

bool TovSecurity::IsPrivateHost(const QString &host) {
  QString h = host;
  if (h.startsWith(QLatin1Char('[')) && h.endsWith(QLatin1Char(']')))
    h = h.mid(1, h.size() - 2);
  const QHostAddress a(h);
  if (a.isNull())
    return false;
  if (a.isLoopback() || a.isLinkLocal() || a.isUniqueLocalUnicast() || a.isSiteLocal())
    return true;
  static const std::pair<QHostAddress, int> kPrivate4[] = {
      {QHostAddress(QStringLiteral("10.0.0.0")), 8},
      {QHostAddress(QStringLiteral("172.16.0.0")), 12},
      {QHostAddress(QStringLiteral("192.168.0.0")), 16},
      {QHostAddress(QStringLiteral("169.254.0.0")), 16},
  };
  for (const auto &[net, bits] : kPrivate4)
    if (a.isInSubnet(net, bits))
      return true;
  return false;
}

void TovSecurity::reloadMapIfChanged() {
  // The map is asked at every page switch and navigation; a stat is cheap,
  // parsing the file each time is not.
  const FileStamp stamp = FileStamp::of(m_iniPath);
  if (m_mapStamp == stamp)
    return;
  m_mapStamp = stamp;
  m_map.clear();
  const IniFile ini(m_iniPath);
  for (const QString &key : ini.keys(kZoneMap)) {
    const int zone = ini.readInteger(kZoneMap, key, -1);
    const QString host = siteKey(key);
    if (isMappableZone(zone) && !host.isEmpty() && !m_map.contains(host))
      m_map.insert(host, zone);
  }
}
