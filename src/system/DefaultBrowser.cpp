#include "system/DefaultBrowser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

// mimeapps.list is shared with the desktop and every other program, so it is
// handled as lines of bytes: group and key names compare with case, as the
// desktop entry format has them, and a line we do not change is written back
// exactly as it was read (comments, spacing, other groups, line endings).

namespace {

const QByteArray kDefaultGroup = QByteArrayLiteral("Default Applications");

// A list file is a few kilobytes; anything beyond this is not one.
constexpr qint64 kMaxListFileSize = 4 * 1024 * 1024;

struct ListLine {
  QByteArray key;          // empty for headers, comments and blank lines
  QByteArray prefix;       // the line up to and including the '='
  QList<QByteArray> items; // the value split at ';', each trimmed
  bool trailingSemicolon = false;
  bool crlf = false;
};

// The group a header line opens, or a null array when the line is none.
QByteArray groupName(const QByteArray &line) {
  const QByteArray t = line.trimmed();
  if (!t.startsWith('[') || !t.endsWith(']'))
    return {};
  return t.mid(1, t.size() - 2);
}

bool parseEntry(const QByteArray &raw, ListLine *out) {
  out->crlf = raw.endsWith('\r');
  const QByteArray line = out->crlf ? raw.chopped(1) : raw;
  const qsizetype eq = line.indexOf('=');
  if (eq < 0 || line.trimmed().startsWith('#'))
    return false;
  out->key = line.left(eq).trimmed();
  out->prefix = line.left(eq + 1);
  const QByteArray value = line.mid(eq + 1).trimmed();
  out->trailingSemicolon = value.endsWith(';');
  out->items.clear();
  for (const QByteArray &item : value.split(';'))
    if (!item.trimmed().isEmpty())
      out->items.append(item.trimmed());
  return !out->key.isEmpty();
}

// Reads the list; false when it exists but cannot be read. A missing file
// reads as empty.
bool readList(QByteArray *text) {
  QFile f(DefaultBrowser::MimeAppsListPath());
  if (!f.exists()) {
    text->clear();
    return true;
  }
  if (!f.open(QIODevice::ReadOnly))
    return false;
  *text = f.read(kMaxListFileSize);
  return true;
}

// The first handler a [Default Applications] group names for mimeType.
QByteArray defaultHandler(const QByteArray &text, const QByteArray &mimeType) {
  bool inGroup = false;
  for (const QByteArray &raw : text.split('\n')) {
    const QByteArray group = groupName(raw);
    if (!group.isNull()) {
      inGroup = group == kDefaultGroup;
      continue;
    }
    ListLine entry;
    if (inGroup && parseEntry(raw, &entry) && entry.key == mimeType)
      return entry.items.value(0);
  }
  return {};
}

} // namespace

namespace DefaultBrowser {

QString DesktopFileName() {
  return QStringLiteral("kovra-browser.desktop");
}

QString MimeAppsListPath() {
  // A relative XDG_CONFIG_HOME is invalid by the base directory rules and is
  // to be ignored, like an unset one.
  QString config = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
  if (config.isEmpty() || QFileInfo(config).isRelative())
    config = QDir::homePath() + QStringLiteral("/.config");
  return config + QStringLiteral("/mimeapps.list");
}

bool IsDefaultBrowser() {
  QByteArray text;
  if (!readList(&text))
    return false;
  const QByteArray ours = DesktopFileName().toUtf8();
  return defaultHandler(text, "x-scheme-handler/http") == ours &&
         defaultHandler(text, "x-scheme-handler/https") == ours;
}

bool UnregisterAsDefaultBrowser() {
  QByteArray text;
  if (!readList(&text))
    return false;
  const QByteArray ours = DesktopFileName().toUtf8();

  QList<QByteArray> lines = text.split('\n');
  bool changed = false;
  bool inGroup = false;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QByteArray group = groupName(lines.at(i));
    if (!group.isNull()) {
      inGroup = group == kDefaultGroup;
      continue;
    }
    ListLine entry;
    if (!inGroup || !parseEntry(lines.at(i), &entry) || !entry.items.contains(ours))
      continue;
    entry.items.removeAll(ours);
    changed = true;
    if (entry.items.isEmpty()) {
      lines.removeAt(i--);
      continue;
    }
    QByteArray line = entry.prefix + entry.items.join(';');
    if (entry.trailingSemicolon)
      line += ';';
    if (entry.crlf)
      line += '\r';
    lines[i] = line;
  }
  if (!changed)
    return true;

  QSaveFile out(MimeAppsListPath());
  if (!out.open(QIODevice::WriteOnly))
    return false;
  out.write(lines.join('\n'));
  return out.commit();
}

} // namespace DefaultBrowser
