/*
 * Turns a menu caption into a plain title by dropping every "...", the first "(&X)" group and any
 * remaining ampersand.
 */
#include "folders/StripMenuCaption.h"

QString StripMenuCaption(const QString &caption) {
  QString s = caption;
  s.remove(QStringLiteral("..."));
  const qsizetype open = s.indexOf(QStringLiteral("(&"));
  if (open >= 0) {
    const qsizetype close = s.indexOf(QLatin1Char(')'), open);
    if (close > open)
      s.remove(open, close - open + 1);
  }
  s.remove(QLatin1Char('&'));
  return s;
}
