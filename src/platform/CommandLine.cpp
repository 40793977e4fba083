#include "platform/CommandLine.h"

#include "platform/DesktopEntry.h"
#include "platform/ShellLink.h"
#include "settings/CappedRead.h"

#include <QFile>
#include <QStringDecoder>

namespace {

constexpr int kMaxArgumentLength = 4096;
constexpr int kMaxUrlLength = 2048;
constexpr int kMaxLinkPathLength = 260;
// An Internet shortcut is a few lines; reading more would only cost memory.
constexpr qint64 kMaxShortcutFileSize = 1024 * 1024;

bool isBlank(QChar c) {
  return c.unicode() >= 1 && c.unicode() <= 32;
}

void skipBlanks(const QString &text, qsizetype &pos) {
  while (pos < text.size() && isBlank(text.at(pos)))
    ++pos;
}

// Profile files are UTF-16 when they start with its byte order mark; otherwise
// they are in the writer's code page, which for URLs is almost always ASCII,
// and UTF-8 is what newer writers use for the rest.
QString decodeProfileText(const QByteArray &bytes) {
  if (bytes.startsWith("\xFF\xFE")) {
    const QByteArray body = bytes.mid(2);
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(body.constData()),
                              body.size() / 2);
  }
  const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8(body);
  return utf8.hasError() ? QString::fromLatin1(body) : text;
}

// Reads a value from a Windows profile (".ini"-style) text the way the
// profile API does: section and key names compare without case, the first
// key of that name wins, blanks around names and values are dropped, and one
// pair of matching quotes around a value is removed.
QString profileString(const QString &text, const QString &section, const QString &key) {
  bool inSection = false;
  const QStringList lines = text.split(u'\n');
  for (const QString &raw : lines) {
    const QString line = raw.trimmed();
    if (line.startsWith(u'[')) {
      const qsizetype close = line.indexOf(u']');
      const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
      inSection = name.compare(section, Qt::CaseInsensitive) == 0;
      continue;
    }
    if (!inSection || line.startsWith(u';'))
      continue;
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0 || line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
      continue;
    QString value = line.mid(eq + 1).trimmed();
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
      value = value.mid(1, value.size() - 2);
    return value;
  }
  return {};
}

QString internetShortcutUrl(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return {};
  const QString text = decodeProfileText(ReadCapped(f, kMaxShortcutFileSize));
  return profileString(text, QStringLiteral("InternetShortcut"), QStringLiteral("URL"))
      .left(kMaxUrlLength);
}

} // namespace

QStringList SplitCommandLine(const QString &commandLine) {
  // A NUL ends the text, as it would end the text the program was given.
  const qsizetype nul = commandLine.indexOf(QChar(u'\0'));
  const QString text = nul < 0 ? commandLine : commandLine.left(nul);

  QStringList args;
  qsizetype pos = 0;
  for (bool first = true;; first = false) {
    skipBlanks(text, pos);
    while (text.mid(pos, 2) == QLatin1String("\"\"")) {
      pos += 2;
      skipBlanks(text, pos);
    }

    QString arg;
    bool quoted = false;
    for (; pos < text.size(); ++pos) {
      const QChar c = text.at(pos);
      if (c == u'"') {
        quoted = !quoted;
        continue;
      }
      if (!quoted && c.unicode() <= 32)
        break;
      if (arg.size() < kMaxArgumentLength)
        arg.append(c);
    }
    // Cutting at the limit must not leave half of a surrogate pair behind.
    if (arg.size() == kMaxArgumentLength && arg.back().isHighSurrogate())
      arg.chop(1);

    if (arg.isEmpty())
      break;
    if (!first)
      args.append(arg);
  }
  return args;
}

void ResolveShortcutFiles(QStringList &args) {
  for (QString &arg : args) {
    // A web address that happens to end in ".url" names no file of ours;
    // reading it as one would only lose it.
    if (arg.contains(QLatin1String("://")))
      continue;
    if (arg.endsWith(QLatin1String(".url"), Qt::CaseInsensitive))
      arg = internetShortcutUrl(arg);
    else if (arg.endsWith(QLatin1String(".lnk"), Qt::CaseInsensitive))
      arg = ShellLinkTargetPathFromFile(arg).left(kMaxLinkPathLength);
    else if (arg.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive))
      arg = DesktopEntryTarget(arg);
  }
}
