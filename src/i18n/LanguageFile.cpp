/*
 * Parses a language file's text into ordered sections of key/value pairs and answers look-ups on
 * them. parse fills m_sections and m_index together, and find goes through the case-folded index.
 * Every read scans the found section's entries in file order, so the first matching key wins.
 */
#include "i18n/LanguageFile.h"

#include <QFile>
#include <QStringDecoder>

namespace {
QString decodeLine(const QByteArray &line) {
  // Stateless decoding judges each line on its own, so one invalid line falls back to Latin-1
  // without changing how the next line decodes.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(line);
  if (utf8.hasError())
    text = QString::fromLatin1(line);
  return text;
}
} // namespace

LanguageFile::LanguageFile(const QString &path) {
  QFile f(path);
  if (f.open(QIODevice::ReadOnly))
    parse(f.readAll());
}

void LanguageFile::parse(const QByteArray &text) {
  m_sections.clear();
  m_index.clear();
  Section *current = nullptr;
  QByteArray body = text;
  // A UTF-8 byte order mark would otherwise stick to the first line and spoil its header.
  if (body.startsWith("\xEF\xBB\xBF"))
    body.remove(0, 3);
  for (QByteArray raw : body.split('\n')) {
    if (raw.endsWith('\r'))
      raw.chop(1);
    const QString line = decodeLine(raw);
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(u'[')) {
      const int close = trimmed.indexOf(u']');
      if (close < 0)
        continue;
      const QString name = trimmed.mid(1, close - 1).trimmed();
      // A repeated header reopens the earlier section, so its entries join the first one's instead
      // of forming a second section.
      current = const_cast<Section *>(find(name));
      if (!current) {
        m_index.insert(name.toCaseFolded(), m_sections.size());
        // m_index keeps positions rather than pointers because push_back may move the vector's
        // elements; current is taken after the push and is reset at every header.
        m_sections.push_back({name, {}});
        current = &m_sections.back();
      }
      continue;
    }
    const int eq = line.indexOf(u'=');
    // Lines before the first header belong to no section and are dropped.
    if (!current || eq < 0)
      continue;
    const QString key = line.left(eq).trimmed();
    if (key.isEmpty())
      continue;
    current->entries.push_back({key, line.mid(eq + 1)});
  }
}

const LanguageFile::Section *LanguageFile::find(const QString &section) const {
  const auto it = m_index.constFind(section.toCaseFolded());
  return it == m_index.constEnd() ? nullptr : &m_sections[*it];
}

QString LanguageFile::readString(const QString &section, const QString &key,
                                 const QString &def) const {
  if (const Section *s = find(section))
    for (const auto &e : s->entries)
      if (e.first.compare(key, Qt::CaseInsensitive) == 0)
        return e.second;
  return def;
}

int LanguageFile::readInteger(const QString &section, const QString &key, int def) const {
  const QString text = readString(section, key, QString()).trimmed();
  bool ok = false;
  // "0x1F" reads as 31 and " 42 " as 42; text that fails to parse, including a missing key, gives
  // def.
  const int value = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                        ? text.mid(2).toInt(&ok, 16)
                        : text.toInt(&ok, 10);
  return ok ? value : def;
}

bool LanguageFile::valueExists(const QString &section, const QString &key) const {
  if (const Section *s = find(section))
    for (const auto &e : s->entries)
      if (e.first.compare(key, Qt::CaseInsensitive) == 0)
        return true;
  return false;
}

QStringList LanguageFile::keys(const QString &section) const {
  QStringList out;
  if (const Section *s = find(section))
    for (const auto &e : s->entries)
      out << e.first;
  return out;
}

QString LanguageFile::exactValue(const QString &section, const QString &key,
                                 const QString &def) const {
  if (const Section *s = find(section))
    for (const auto &e : s->entries)
      if (e.first == key)
        return e.second;
  return def;
}
