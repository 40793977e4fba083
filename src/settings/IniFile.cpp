#include "settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <limits>

namespace {

// Lookups go through this, so " Option " and "OPTION" find [Option].
QString fold(const QString &name) {
  return name.trimmed().toCaseFolded();
}

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

QByteArrayView trimBytes(QByteArrayView s) {
  qsizetype b = 0, e = s.size();
  while (b < e && isBlank(s[b]))
    ++b;
  while (e > b && isBlank(s[e - 1]))
    --e;
  return s.sliced(b, e - b);
}

// Most lines are ASCII, which needs no validation. Anything else is tried as
// UTF-8 first; a line that is not valid UTF-8 most likely came from an editor
// using a legacy 8-bit encoding, and Latin-1 keeps its letters readable.
QString decodeLine(QByteArrayView s) {
  bool ascii = true;
  for (char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  }
  if (ascii)
    return QString::fromLatin1(s);
  // Every piece keeps a byte order mark it starts with: it is text of the
  // line (only the file's first one is not), and dropping it after the
  // blanks were trimmed would leave blanks a second read trims away.
  QStringDecoder utf8(QStringDecoder::Utf8,
                      QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  QString text = utf8.decode(s);
  if (utf8.hasError())
    return QString::fromLatin1(s);
  return text;
}

bool validSectionName(const QString &name) {
  return !name.isEmpty() && !name.contains(u']') && !name.contains(u'\n') && !name.contains(u'\r');
}

bool validKeyName(const QString &key) {
  if (key.isEmpty() || key.contains(u'=') || key.contains(u'\n') || key.contains(u'\r'))
    return false;
  const QChar c = key.front();
  return c != u'[' && c != u';' && c != u'#';
}

// Signed decimal, or "0x" hexadecimal holding up to 32 bits (so "0x80000008"
// is the bit pattern of a negative int, as colors are stored that way).
bool parseInt(QStringView s, int &out) {
  s = s.trimmed();
  bool negative = false;
  if (!s.isEmpty() && (s.front() == u'-' || s.front() == u'+')) {
    negative = s.front() == u'-';
    s = s.sliced(1);
  }
  if (s.size() > 2 && s[0] == u'0' && (s[1] == u'x' || s[1] == u'X')) {
    s = s.sliced(2);
    if (s.isEmpty() || s.size() > 8)
      return false;
    quint32 v = 0;
    for (QChar ch : s) {
      const char16_t c = ch.unicode();
      const int d = (c >= u'0' && c <= u'9')   ? c - u'0'
                    : (c >= u'a' && c <= u'f') ? c - u'a' + 10
                    : (c >= u'A' && c <= u'F') ? c - u'A' + 10
                                               : -1;
      if (d < 0)
        return false;
      v = v * 16 + quint32(d);
    }
    out = static_cast<int>(negative ? 0u - v : v);
    return true;
  }
  if (s.isEmpty())
    return false;
  qint64 v = 0;
  for (QChar ch : s) {
    if (ch < u'0' || ch > u'9')
      return false;
    v = v * 10 + (ch.unicode() - '0');
    if (v > qint64(std::numeric_limits<int>::max()) + 1)
      return false;
  }
  if (negative)
    v = -v;
  if (v > std::numeric_limits<int>::max())
    return false;
  out = static_cast<int>(v);
  return true;
}

} // namespace

IniFile::IniFile(const QString &path) : m_path(path) {
  // Only regular files: a directory, a FIFO or a device at this path reads as
  // an empty document instead of blocking or failing later.
  if (!QFileInfo(path).isFile())
    return;
  QFile file(path);
  if (file.open(QIODevice::ReadOnly))
    parse(file.readAll());
}

void IniFile::Section::reindex() {
  index.clear();
  index.reserve(entries.size());
  for (int i = 0; i < entries.size(); ++i)
    if (!entries[i].key.isNull())
      index.insert(fold(entries[i].key), i);
}

void IniFile::reindex() {
  m_index.clear();
  for (int i = 0; i < m_sections.size(); ++i)
    m_index.insert(fold(m_sections[i].name), i);
}

void IniFile::parse(const QByteArray &text) {
  m_preamble.clear();
  m_sections.clear();
  m_index.clear();

  QByteArrayView rest(text);
  if (rest.startsWith("\xEF\xBB\xBF"))
    rest = rest.sliced(3);
  Section *current = nullptr;
  while (!rest.isEmpty()) {
    qsizetype nl = rest.indexOf('\n');
    const QByteArrayView raw = nl < 0 ? rest : rest.first(nl);
    rest = nl < 0 ? QByteArrayView() : rest.sliced(nl + 1);

    const QByteArrayView line = trimBytes(raw);
    if (line.contains('\0'))
      continue;
    if (line.isEmpty() || line.front() == ';' || line.front() == '#') {
      const QString kept = decodeLine(line);
      if (current)
        current->entries.append({QString(), kept});
      else
        m_preamble.append(kept);
      continue;
    }
    if (line.front() == '[') {
      qsizetype close = line.indexOf(']');
      QByteArrayView name = line.sliced(1, (close < 0 ? line.size() : close) - 1);
      const QString sectionName = decodeLine(trimBytes(name));
      const QString folded = fold(sectionName);
      auto it = m_index.constFind(folded);
      if (it == m_index.constEnd()) {
        it = m_index.insert(folded, int(m_sections.size()));
        m_sections.append({sectionName, {}, {}});
      }
      current = &m_sections[*it];
      continue;
    }
    const qsizetype eq = line.indexOf('=');
    if (eq <= 0 || !current)
      continue;
    const QString key = decodeLine(trimBytes(line.first(eq)));
    const QString folded = fold(key);
    if (key.isEmpty() || current->index.contains(folded))
      continue;
    current->index.insert(folded, int(current->entries.size()));
    current->entries.append({key, decodeLine(trimBytes(line.sliced(eq + 1)))});
  }
}

QByteArray IniFile::serialize() const {
  QString out;
  for (const QString &line : m_preamble)
    out.append(line).append(u'\n');
  for (const Section &s : m_sections) {
    out.append(u'[').append(s.name).append(u"]\n");
    for (const Entry &e : s.entries) {
      if (!e.key.isNull())
        out.append(e.key).append(u'=');
      const qsizetype start = out.size();
      out.append(e.value);
      // A line break inside a value would split it into lines of their own.
      for (qsizetype i = start; i < out.size(); ++i)
        if (out[i] == u'\n' || out[i] == u'\r')
          out[i] = u' ';
      out.append(u'\n');
    }
  }
  return out.toUtf8();
}

bool IniFile::save() const {
  return !m_path.isEmpty() && saveAs(m_path);
}

bool IniFile::saveAs(const QString &path) const {
  const QFileInfo info(path);
  if (!QDir().mkpath(info.absolutePath()))
    return false;
  // QSaveFile writes a temporary file beside the target and renames it over
  // the target on commit; on any failure the old file stays as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  const QByteArray data = serialize();
  if (file.write(data) != data.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

IniFile::Section *IniFile::find(const QString &section) {
  auto it = m_index.constFind(fold(section));
  return it == m_index.constEnd() ? nullptr : &m_sections[*it];
}

const IniFile::Section *IniFile::find(const QString &section) const {
  auto it = m_index.constFind(fold(section));
  return it == m_index.constEnd() ? nullptr : &m_sections[*it];
}

const IniFile::Entry *IniFile::findEntry(const QString &section, const QString &key) const {
  const Section *s = find(section);
  if (!s)
    return nullptr;
  auto it = s->index.constFind(fold(key));
  return it == s->index.constEnd() ? nullptr : &s->entries[*it];
}

bool IniFile::sectionExists(const QString &section) const {
  return find(section) != nullptr;
}

bool IniFile::valueExists(const QString &section, const QString &key) const {
  return findEntry(section, key) != nullptr;
}

QStringList IniFile::sections() const {
  QStringList names;
  names.reserve(m_sections.size());
  for (const Section &s : m_sections)
    names.append(s.name);
  return names;
}

QStringList IniFile::keys(const QString &section) const {
  QStringList names;
  if (const Section *s = find(section)) {
    names.reserve(s->index.size());
    for (const Entry &e : s->entries)
      if (!e.key.isNull())
        names.append(e.key);
  }
  return names;
}

void IniFile::eraseSection(const QString &section) {
  auto it = m_index.constFind(fold(section));
  if (it == m_index.constEnd())
    return;
  m_sections.removeAt(*it);
  reindex();
}

void IniFile::deleteKey(const QString &section, const QString &key) {
  Section *s = find(section);
  if (!s)
    return;
  auto it = s->index.constFind(fold(key));
  if (it == s->index.constEnd())
    return;
  s->entries.removeAt(*it);
  s->reindex();
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const {
  const Entry *e = findEntry(section, key);
  return e ? e->value : def;
}

bool IniFile::readBool(const QString &section, const QString &key, bool def) const {
  const Entry *e = findEntry(section, key);
  int v = 0;
  return e && parseInt(e->value, v) ? v != 0 : def;
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const {
  const Entry *e = findEntry(section, key);
  int v = 0;
  return e && parseInt(e->value, v) ? v : def;
}

qint64 IniFile::readInt64(const QString &section, const QString &key) const {
  const Entry *e = findEntry(section, key);
  if (!e)
    return 0;
  bool ok = false;
  const qint64 v = QStringView(e->value).trimmed().toLongLong(&ok, 10);
  return ok ? v : 0;
}

IniFile::Section *IniFile::sectionForWrite(const QString &section) {
  if (Section *s = find(section))
    return s;
  const QString name = section.trimmed();
  if (!validSectionName(name))
    return nullptr;
  m_index.insert(fold(name), int(m_sections.size()));
  m_sections.append({name, {}, {}});
  return &m_sections.last();
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value) {
  const QString name = key.trimmed();
  if (!validKeyName(name))
    return;
  Section *s = sectionForWrite(section);
  if (!s)
    return;
  const QString folded = fold(name);
  auto it = s->index.constFind(folded);
  if (it != s->index.constEnd()) {
    s->entries[*it].value = value;
    return;
  }
  // Blank lines at the end of a section separate it from the next one; the new
  // key goes before them so the file keeps its shape.
  int pos = int(s->entries.size());
  while (pos > 0 && s->entries[pos - 1].key.isNull() && s->entries[pos - 1].value.isEmpty())
    --pos;
  // Only unindexed blank lines sit after pos, so no stored position moves.
  s->entries.insert(pos, {name, value});
  s->index.insert(folded, pos);
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value) {
  setValue(section, key, value);
}

void IniFile::writeBool(const QString &section, const QString &key, bool value) {
  setValue(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::writeInteger(const QString &section, const QString &key, int value) {
  setValue(section, key, QString::number(value));
}

void IniFile::writeInt64(const QString &section, const QString &key, qint64 value) {
  setValue(section, key, QString::number(value));
}
