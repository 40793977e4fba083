#include "platform/DesktopEntry.h"

#include "settings/CappedRead.h"

#include <QFile>
#include <QHash>
#include <QStringList>

namespace {

// A desktop entry is a few kilobytes; a huge file is not one worth reading.
constexpr qint64 kMaxEntryFileSize = 1024 * 1024;

// The escapes every string value may hold. Unknown sequences stay as they are,
// so that Exec's own quoting (applied afterwards) still sees its "\"".
QString unescapeValue(const QString &value) {
  QString out;
  out.reserve(value.size());
  for (qsizetype i = 0; i < value.size(); ++i) {
    const QChar c = value.at(i);
    if (c != u'\\' || i + 1 == value.size()) {
      out.append(c);
      continue;
    }
    const QChar next = value.at(++i);
    switch (next.unicode()) {
    case u's':
      out.append(u' ');
      break;
    case u'n':
      out.append(u'\n');
      break;
    case u't':
      out.append(u'\t');
      break;
    case u'r':
      out.append(u'\r');
      break;
    case u'\\':
      out.append(u'\\');
      break;
    default:
      out.append(c).append(next);
    }
  }
  return out;
}

// The words of an Exec value: blanks separate them, double quotes group (with
// \" \` \$ \\ escaped inside), and a word that is only a field code such as
// %u is dropped, as is a field code inside a word; "%%" stands for "%".
QStringList execWords(const QString &exec) {
  QStringList words;
  qsizetype i = 0;
  const qsizetype n = exec.size();
  while (i < n) {
    while (i < n && (exec.at(i) == u' ' || exec.at(i) == u'\t'))
      ++i;
    if (i == n)
      break;
    QString word;
    bool hadFieldCode = false;
    bool quoted = false;
    for (; i < n; ++i) {
      const QChar c = exec.at(i);
      if (quoted) {
        if (c == u'"') {
          quoted = false;
        } else if (c == u'\\' && i + 1 < n && QStringLiteral("\"`$\\").contains(exec.at(i + 1))) {
          word.append(exec.at(++i));
        } else {
          word.append(c);
        }
      } else if (c == u'"') {
        quoted = true;
      } else if (c == u' ' || c == u'\t') {
        break;
      } else if (c == u'%' && i + 1 < n) {
        if (exec.at(++i) == u'%')
          word.append(u'%');
        else
          hadFieldCode = true;
      } else {
        word.append(c);
      }
    }
    if (!(word.isEmpty() && hadFieldCode))
      words.append(word);
  }
  return words;
}

} // namespace

QString DesktopEntryTarget(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return {};
  const QString text = QString::fromUtf8(ReadCapped(f, kMaxEntryFileSize));

  QHash<QString, QString> values;
  bool inEntry = false;
  for (const QString &raw : text.split(u'\n')) {
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(u'#'))
      continue;
    if (line.startsWith(u'[')) {
      // Only the first group named so counts; later groups (actions and the
      // like) reuse the same keys for other things.
      if (inEntry)
        break;
      inEntry = line == QLatin1String("[Desktop Entry]");
      continue;
    }
    const qsizetype eq = line.indexOf(u'=');
    if (!inEntry || eq < 0)
      continue;
    // Keys compare with case; a localised key ("Name[de]") never matches. A
    // repeated key is an error in the file: the first one stands.
    const QString key = line.left(eq).trimmed();
    if (!values.contains(key))
      values.insert(key, unescapeValue(line.mid(eq + 1).trimmed()));
  }

  const QString type = values.value(QStringLiteral("Type"));
  if (type == QLatin1String("Link"))
    return values.value(QStringLiteral("URL"));
  if (type == QLatin1String("Application")) {
    const QStringList words = execWords(values.value(QStringLiteral("Exec")));
    return words.isEmpty() ? QString() : words.first();
  }
  return {};
}
