#include "navigation/TypedAddress.h"

#include "navigation/DomainTemplates.h"
#include "settings/DefaultLists.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

namespace {

// A hosts file is a few kilobytes; more than this is not one.
constexpr qint64 kMaxHostsFileSize = 1024 * 1024;

// Schemes whose addresses have no "//" after the colon.
bool isOpaqueScheme(const QString &scheme) {
  static const QStringList kSchemes = {
      QStringLiteral("about"), QStringLiteral("mailto"),      QStringLiteral("javascript"),
      QStringLiteral("data"),  QStringLiteral("view-source"), QStringLiteral("file"),
      QStringLiteral("blob"),  QStringLiteral("news"),        QStringLiteral("tel")};
  return kSchemes.contains(scheme.toLower());
}

QString fileAddress(const QString &path) {
  return QUrl::fromLocalFile(QDir::cleanPath(path)).toString(QUrl::FullyEncoded);
}

QString searchFor(const QString &words, const QString &searchTemplate) {
  const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(words));
  if (!searchTemplate.isEmpty()) {
    const AppliedTemplate applied = ApplyDomainTemplate(searchTemplate, encoded);
    if (applied.ok())
      return applied.address;
  }
  return ApplyDomainTemplate(DefaultSearchTemplate(), encoded).address;
}

// The host of a scheme-less address: before its path, query or fragment,
// without a user name or a port.
QString hostPart(const QString &text) {
  static const QRegularExpression kEnd(QStringLiteral("[/?#]"));
  QString host = text.left(text.indexOf(kEnd) < 0 ? text.size() : text.indexOf(kEnd));
  host = host.mid(host.lastIndexOf(u'@') + 1);
  if (host.startsWith(u'['))
    return host.left(host.indexOf(u']') + 1);
  const qsizetype colon = host.indexOf(u':');
  return colon < 0 ? host : host.left(colon);
}

} // namespace

namespace TypedAddress {

QStringList HostsFileNames(const QByteArray &text) {
  QStringList names;
  for (QByteArray line : text.split('\n')) {
    const qsizetype hash = line.indexOf('#');
    if (hash >= 0)
      line.truncate(hash);
    const QList<QByteArray> words = line.simplified().split(' ');
    for (qsizetype i = 1; i < words.size(); ++i)
      names.append(QString::fromUtf8(words.at(i)).toLower());
  }
  return names;
}

bool IsLocalNetworkHost(const QString &name) {
  if (name.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
    return true;
  QFile hosts(QStringLiteral("/etc/hosts"));
  if (!hosts.open(QIODevice::ReadOnly))
    return false;
  return HostsFileNames(hosts.read(kMaxHostsFileSize)).contains(name.toLower());
}

QString Resolve(const QString &typed, const QString &searchTemplate,
                const LocalHostTest &isLocalHost) {
  const QString text = typed.trimmed();
  if (text.isEmpty())
    return text;

  static const QRegularExpression kScheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(.*)$"),
                                          QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch scheme = kScheme.match(text);
  if (scheme.hasMatch() &&
      (scheme.captured(2).startsWith(QLatin1String("//")) || isOpaqueScheme(scheme.captured(1))))
    return text;

  if (text.startsWith(u'/'))
    return fileAddress(text);
  if (text == QLatin1String("~") || text.startsWith(QLatin1String("~/")))
    return fileAddress(QDir::homePath() + text.mid(1));
  if (text.startsWith(QLatin1String("./")) || text.startsWith(QLatin1String("../")))
    return fileAddress(QDir::current().absoluteFilePath(text));

  static const QRegularExpression kBlank(QStringLiteral("\\s"));
  if (text.contains(kBlank))
    return searchFor(text, searchTemplate);

  static const QRegularExpression kMail(QStringLiteral("^[^@/:?#]+@[^@/:?#]+$"));
  if (kMail.match(text).hasMatch())
    return QStringLiteral("mailto:") + text;

  const QString host = hostPart(text);
  if (!host.contains(u'.') && !host.startsWith(u'[') && !(isLocalHost && isLocalHost(host)))
    return searchFor(text, searchTemplate);
  return QStringLiteral("http://") + text;
}

} // namespace TypedAddress
