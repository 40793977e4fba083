#include "platform/DownloadNames.h"

#include <QStringList>

QString DownloadBaseName(const QString &suggested) {
  QString name = suggested;
  name.replace(QLatin1Char('\\'), QLatin1Char('/'));
  name = name.section(QLatin1Char('/'), -1).trimmed();
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
    return QStringLiteral("download");
  return name;
}

namespace {
// Where the extension starts: the last dot, or the ".tar" before a
// compression suffix; none for a leading dot (".profile") or no dot at all.
qsizetype extensionStart(const QString &name) {
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot <= 0)
    return name.size();
  const qsizetype tar = name.lastIndexOf(QLatin1String(".tar."), -1, Qt::CaseInsensitive);
  if (tar > 0 && name.indexOf(QLatin1Char('.'), tar + 5) < 0)
    return tar;
  return dot;
}
} // namespace

QString UniqueFileName(const QString &name, const std::function<bool(const QString &)> &taken) {
  if (!taken(name))
    return name;
  const qsizetype ext = extensionStart(name);
  const QString stem = name.left(ext);
  const QString suffix = name.mid(ext);
  for (int n = 1;; ++n) {
    const QString candidate = QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix);
    if (!taken(candidate))
      return candidate;
  }
}

QString PartialFileName(const QString &finalName) {
  return finalName + QStringLiteral(".part");
}
