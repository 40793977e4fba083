#include "system/DefaultBrowser.h"

#include <QCoreApplication>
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

  // The line again, written as it was read but for its items.
  QByteArray text() const {
    QByteArray line = prefix + items.join(';');
    if (trailingSemicolon)
      line += ';';
    if (crlf)
      line += '\r';
    return line;
  }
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

// A base folder from the environment, or its fallback under the home folder:
// a relative value is invalid by the base directory rules and is ignored,
// like an unset one.
QString baseFolder(const char *variable, const char *fallback) {
  const QString value = QString::fromLocal8Bit(qgetenv(variable));
  if (value.isEmpty() || QFileInfo(value).isRelative())
    return QDir::homePath() + QLatin1Char('/') + QLatin1String(fallback);
  return value;
}

bool writeWhole(const QString &path, const QByteArray &data) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath()))
    return false;
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly))
    return false;
  out.write(data);
  return out.commit();
}

// The program as the one word of an Exec value: quoted, with the characters
// that quoting reserves escaped, then escaped again as a string value.
QString execProgram(const QString &program) {
  QString quoted;
  for (const QChar c : program) {
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
      quoted += u'\\';
    quoted += c;
    if (c == u'%')
      quoted += u'%';
  }
  quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
  return quoted.replace(QLatin1String("\\"), QLatin1String("\\\\"));
}

// An Exec value as the command it runs: the string escapes undone, then
// the quoting of each word.
QString execValue(const QString &value) {
  QString unescaped;
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (value[i] == u'\\' && i + 1 < value.size()) {
      ++i;
      const QChar c = value[i];
      unescaped += c == u's'   ? QChar(u' ')
                   : c == u'n' ? QChar(u'\n')
                   : c == u't' ? QChar(u'\t')
                               : c;
    } else {
      unescaped += value[i];
    }
  }
  QString command;
  bool quoted = false;
  for (qsizetype i = 0; i < unescaped.size(); ++i) {
    const QChar c = unescaped[i];
    if (c == u'"') {
      quoted = !quoted;
    } else if (quoted && c == u'\\' && i + 1 < unescaped.size()) {
      command += unescaped[++i];
    } else if (c == u'%' && i + 1 < unescaped.size() && unescaped[i + 1] == u'%') {
      command += c;
      ++i;
    } else {
      command += c;
    }
  }
  return command;
}

QByteArray desktopEntry(const QString &program) {
  QByteArray e = "[Desktop Entry]\n"
                 "Type=Application\n"
                 "Version=1.0\n"
                 "Name=Kovra Browser\n"
                 "GenericName=Web Browser\n"
                 "Comment=Browse the web in tabs\n"
                 "Icon=web-browser\n"
                 "Terminal=false\n"
                 "Categories=Network;WebBrowser;\n"
                 "StartupNotify=true\n";
  e += "Exec=" + execProgram(program).toUtf8() + " %U\n";
  e += "MimeType=" + DefaultBrowser::HandledTypes().join(u';').toUtf8() + ";\n";
  return e;
}

// Puts `ours` first for every type in the first [Default Applications] line
// that names it (the one readers go by), and adds the types no line names to
// that group, or to a new one at the end.
QByteArray withUsFirst(const QByteArray &text, const QByteArray &ours) {
  QList<QByteArray> lines = text.isEmpty() ? QList<QByteArray>() : text.split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  QList<QByteArray> missing;
  for (const QString &type : DefaultBrowser::HandledTypes())
    missing.append(type.toUtf8());

  bool inGroup = false;
  qsizetype insertAt = -1; // after the last entry of the first group
  QByteArray eol = "";
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QByteArray group = groupName(lines.at(i));
    if (!group.isNull()) {
      const bool first = insertAt < 0 && group == kDefaultGroup;
      inGroup = group == kDefaultGroup;
      if (first) {
        insertAt = i + 1;
        eol = lines.at(i).endsWith('\r') ? "\r" : "";
      }
      continue;
    }
    ListLine entry;
    if (!inGroup || !parseEntry(lines.at(i), &entry))
      continue;
    if (missing.contains(entry.key)) {
      missing.removeAll(entry.key);
      entry.items.removeAll(ours);
      entry.items.prepend(ours);
      lines[i] = entry.text();
    }
  }
  // The group's entries end at its last line that is not blank.
  if (insertAt >= 0) {
    qsizetype end = insertAt;
    for (qsizetype i = insertAt; i < lines.size() && groupName(lines.at(i)).isNull(); ++i)
      if (!lines.at(i).trimmed().isEmpty())
        end = i + 1;
    insertAt = end;
  } else {
    if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
      lines.append(QByteArray());
    lines.append("[" + kDefaultGroup + "]");
    insertAt = lines.size();
  }
  for (const QByteArray &type : missing)
    lines.insert(insertAt++, type + '=' + ours + eol);
  return lines.join('\n') + '\n';
}

} // namespace

namespace DefaultBrowser {

QString DesktopFileName() {
  return QStringLiteral("kovra-browser.desktop");
}

QString MimeAppsListPath() {
  return baseFolder("XDG_CONFIG_HOME", ".config") + QStringLiteral("/mimeapps.list");
}

QString DesktopEntryPath() {
  return baseFolder("XDG_DATA_HOME", ".local/share") + QStringLiteral("/applications/") +
         DesktopFileName();
}

QStringList HandledTypes() {
  return {QStringLiteral("x-scheme-handler/http"),
          QStringLiteral("x-scheme-handler/https"),
          QStringLiteral("text/html"),
          QStringLiteral("application/xhtml+xml"),
          QStringLiteral("multipart/related"),
          QStringLiteral("application/x-mswinurl"),
          QStringLiteral("text/xml"),
          QStringLiteral("application/xml")};
}

bool RegisterAsDefaultBrowser(const QString &program) {
  const QString exe = program.isEmpty() ? QCoreApplication::applicationFilePath() : program;
  // A line break cannot be written into an Exec line.
  if (exe.isEmpty() || exe.contains(u'\n') || exe.contains(u'\r'))
    return false;
  if (!writeWhole(DesktopEntryPath(), desktopEntry(exe)))
    return false;
  QByteArray text;
  if (!readList(&text))
    return false;
  return writeWhole(MimeAppsListPath(), withUsFirst(text, DesktopFileName().toUtf8()));
}

bool IsDefaultBrowser() {
  QByteArray text;
  if (!readList(&text))
    return false;
  const QByteArray ours = DesktopFileName().toUtf8();
  return defaultHandler(text, "x-scheme-handler/http") == ours &&
         defaultHandler(text, "x-scheme-handler/https") == ours;
}

bool IsDefaultBrowser(const QString &program) {
  if (program.isEmpty() || !IsDefaultBrowser())
    return false;
  QFile f(DesktopEntryPath());
  if (!f.open(QIODevice::ReadOnly))
    return false;
  const QString entry = QString::fromUtf8(f.read(kMaxListFileSize));
  for (const QString &line : entry.split(QLatin1Char('\n'))) {
    if (!line.startsWith(QLatin1String("Exec=")))
      continue;
    return execValue(line.mid(5).trimmed()).toLower().contains(program.toLower());
  }
  return false;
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
    lines[i] = entry.text();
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
