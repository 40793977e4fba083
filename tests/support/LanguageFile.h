/*
 * Reads the shipped language files and the built-in English message table from the source tree so
 * tests can compare them. LanguageFile::read builds an ordered list of sections, each holding key
 * and value pairs. section() finds a section by name, and Section::has and Section::value find a
 * key by a linear scan in which the first match wins. BuiltinMessages scans the text of
 * Messages.cpp with two regular expressions.
 */
#pragma once
// The shipped language files as the tests read them: sections and keys in
// file order, values exactly as written after the first '='. Section names
// are compared without case, keys exactly, as the translation does.
#include <QFile>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

struct LanguageFile {
  struct Section {
    QString name;
    QList<QPair<QString, QString>> entries;
    bool has(const QString &key) const {
      for (const auto &e : entries)
        if (e.first == key)
          return true;
      return false;
    }
    // value returns a null QString for a missing key, so call has() to tell a missing key from an
    // empty value.
    QString value(const QString &key) const {
      for (const auto &e : entries)
        if (e.first == key)
          return e.second;
      return QString();
    }
  };
  QList<Section> sections;
  // Set once the file opens, even if it holds no sections, so a missing file and an empty one can
  // be told apart.
  bool loaded = false;

  // KOVRA_TEST_SOURCE_DIR is joined to the literal at compile time, so the folder is found
  // relative to the source tree.
  static QString folder() { return QStringLiteral(KOVRA_TEST_SOURCE_DIR "/../../data/languages"); }

  static LanguageFile read(const QString &path) {
    LanguageFile f;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
      return f;
    f.loaded = true;
    // The whole file is decoded as UTF-8 and split on LF. The CR before each LF is removed line by
    // line, so CRLF files read the same.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
      if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
      const QString trimmed = line.trimmed();
      if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
        // A header is any trimmed line in brackets, and the name keeps its inner blanks: '[ x ]'
        // gives ' x '.
        f.sections.append({trimmed.mid(1, trimmed.size() - 2), {}});
        continue;
      }
      const qsizetype eq = line.indexOf(QLatin1Char('='));
      // eq <= 0 skips lines without '=' and lines starting with it, and lines before the first
      // header are dropped. The key is trimmed, but the value keeps its blanks and any further
      // '='.
      if (eq <= 0 || f.sections.isEmpty())
        continue;
      f.sections.last().entries.append({line.left(eq).trimmed(), line.mid(eq + 1)});
    }
    return f;
  }

  const Section *section(const QString &name) const {
    for (const Section &s : sections)
      if (s.name.compare(name, Qt::CaseInsensitive) == 0)
        return &s;
    return nullptr;
  }
};

// The built-in English message table, read from its source so the tests
// need no list of their own: key and text in table order.
inline QList<QPair<QString, QString>> BuiltinMessages() {
  QFile file(QStringLiteral(KOVRA_TEST_SOURCE_DIR "/../../src/i18n/Messages.cpp"));
  if (!file.open(QIODevice::ReadOnly))
    return {};
  const QString source = QString::fromUtf8(file.readAll());
  // The table runs from 'kBuiltin[]' to the first line after it that starts with '};'.
  const qsizetype begin = source.indexOf(QLatin1String("kBuiltin[]"));
  const qsizetype end = source.indexOf(QLatin1String("\n};"), begin);
  const QString table = source.mid(begin, end - begin);
  // An entry is {"key", "piece" "piece" ...}: the key goes to group 1 and the run of adjacent
  // string literals to group 2, which piece then splits into literal bodies.
  static const QRegularExpression entry(
      QStringLiteral(R"re(\{\s*"(\w+)"\s*,\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\})re"));
  static const QRegularExpression piece(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
  QList<QPair<QString, QString>> out;
  for (const QRegularExpressionMatch &m : entry.globalMatch(table)) {
    QString text;
    for (const QRegularExpressionMatch &p : piece.globalMatch(m.captured(2))) {
      const QString raw = p.captured(1);
      for (qsizetype i = 0; i < raw.size(); ++i) {
        // Only \n becomes a newline; any other escape keeps just the escaped character, so \"
        // gives a quote and \t gives 't'.
        if (raw[i] == QLatin1Char('\\') && i + 1 < raw.size()) {
          const QChar c = raw[++i];
          text += c == QLatin1Char('n') ? QChar(u'\n') : c;
        } else {
          text += raw[i];
        }
      }
    }
    out.append({m.captured(1), text});
  }
  return out;
}
