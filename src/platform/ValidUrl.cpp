/*
 * Judges text as an address by syntax alone: http, https and ftp need a host, file needs a path,
 * and any other scheme needs either.
 */
#include "platform/ValidUrl.h"

#include <QUrl>

bool IsValidURL(const QString &text) {
  const QString t = text.trimmed();
  // Text spanning several lines is never taken as one address.
  if (t.isEmpty() || t.contains(QLatin1Char('\n')))
    return false;
  const QUrl u(t, QUrl::StrictMode);
  if (!u.isValid() || u.scheme().isEmpty() || u.scheme().size() < 2) // "c:" is a drive
    return false;
  const QString s = u.scheme().toLower();
  if (s == QLatin1String("http") || s == QLatin1String("https") || s == QLatin1String("ftp"))
    return !u.host().isEmpty();
  if (s == QLatin1String("file"))
    return !u.path().isEmpty();
  return !u.path().isEmpty() || !u.host().isEmpty();
}
