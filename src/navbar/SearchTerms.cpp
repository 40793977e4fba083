#include "navbar/SearchTerms.h"

namespace SearchTerms {

QStringList Parse(const QString &text) {
  const QString lower = text.toLower();
  QStringList out;
  QString term;
  bool quoted = false;
  const auto flush = [&] {
    if (!term.isEmpty())
      out.append(term);
    term.clear();
  };
  for (qsizetype i = 0; i < lower.size(); ++i) {
    const QChar c = lower.at(i);
    if (c == u'"') {
      // A doubled quote inside a quoted term stands for one quote.
      if (quoted && i + 1 < lower.size() && lower.at(i + 1) == u'"') {
        term.append(c);
        ++i;
        continue;
      }
      quoted = !quoted;
      continue;
    }
    if (!quoted && (c == u',' || c.isSpace() || c.unicode() < 32)) {
      flush();
      continue;
    }
    term.append(c);
  }
  flush();
  return out;
}

bool MatchesAll(const QString &text, const QStringList &terms) {
  if (terms.isEmpty())
    return false;
  for (const QString &t : terms) {
    if (!text.contains(t))
      return false;
  }
  return true;
}

QString HistoryIconExtension(const QString &url) {
  // The last path component's extension; a query or fragment is part of the
  // text the rules below look at, as a plain file name would be.
  const qsizetype slash = url.lastIndexOf(u'/');
  const QString name = url.mid(slash + 1);
  const qsizetype dot = name.lastIndexOf(u'.');
  QString ext = dot < 0 ? QString() : name.mid(dot).toLower();
  if (ext.contains(QLatin1String(".asp")))
    return QStringLiteral(".asp");
  if (ext.contains(QLatin1String("htm")) || ext.contains(QLatin1String("php")) || ext.isEmpty() ||
      ext == QLatin1String(".com") || ext.size() > 6)
    return QStringLiteral(".htm");
  return ext;
}

QString FavoriteTitle(const QString &fileName) {
  const qsizetype dot = fileName.lastIndexOf(u'.');
  return dot <= 0 ? fileName : fileName.left(dot);
}

} // namespace SearchTerms
