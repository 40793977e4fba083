/*
 * Starts the tools of the tools folder and writes new ones as desktop entries. Run first checks
 * the file exists; a ".desktop" file is read by readEntry, and a Type=Link entry opens its URL
 * through the desktop, while any other type turns its Exec line into a program and arguments with
 * ExecArguments and starts them detached in the entry's Path. Any other executable file starts
 * detached in its own folder, and any other file goes to the desktop's handler for it. AddTool
 * picks a free name with fileNameFor, writes the text DesktopEntryText builds and then marks it
 * executable.
 */
#include "folders/ExternalToolLaunch.h"

#include "i18n/Messages.h"
#include "settings/AppPaths.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QUrl>

namespace ExternalToolLaunch {

namespace {
// The keys of the main group that Run reads; a key the file lacks stays empty.
struct Entry {
  QString type, exec, url, path;
};

Entry readEntry(const QString &file, bool &ok) {
  Entry e;
  QFile f(file);
  ok = f.open(QIODevice::ReadOnly);
  if (!ok)
    return e;
  // Only keys under the "[Desktop Entry]" header count: any other group header switches reading
  // off until that header comes again.
  bool inMain = false;
  const QList<QByteArray> lines = f.readAll().split('\n');
  for (QByteArray raw : lines) {
    const QString line = QString::fromUtf8(raw.trimmed());
    if (line.startsWith(QLatin1Char('['))) {
      inMain = line == QLatin1String("[Desktop Entry]");
      continue;
    }
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // A line with no "=", or one starting with it (eq 0), has no key and is skipped; a repeated
    // key keeps its last value.
    if (!inMain || eq <= 0)
      continue;
    const QString key = line.left(eq).trimmed();
    const QString value = line.mid(eq + 1).trimmed();
    if (key == QLatin1String("Type"))
      e.type = value;
    else if (key == QLatin1String("Exec"))
      e.exec = value;
    else if (key == QLatin1String("URL"))
      e.url = value;
    else if (key == QLatin1String("Path"))
      e.path = value;
  }
  return e;
}

bool isAddress(const QString &text) {
  const qsizetype sep = text.indexOf(QLatin1String("://"));
  if (sep <= 0)
    return false;
  for (QChar c : text.left(sep))
    if (!c.isLetterOrNumber() && c != QLatin1Char('+') && c != QLatin1Char('-') &&
        c != QLatin1Char('.'))
      return false;
  return true;
}

// Keeps a file name to what every file system takes.
QString fileNameFor(const QString &name) {
  // Slashes, backslashes and control characters become "_". A name empty after trimming, or
  // starting with "." (which would make a hidden file), gets "Tool" in front, so "" becomes "Tool"
  // and ".x" becomes "Tool.x".
  QString out;
  for (QChar c : name)
    out += (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32) ? QLatin1Char('_')
                                                                                 : c;
  out = out.trimmed();
  if (out.isEmpty() || out.startsWith(QLatin1Char('.')))
    out.prepend(QLatin1String("Tool"));
  return out;
}

QString escapeValue(QString v) {
  // Backslashes are doubled before line breaks become "\n", so the backslash of that "\n" is not
  // doubled in turn; carriage returns are dropped, keeping each value on its one line.
  v.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  v.replace(QLatin1Char('\n'), QLatin1String("\\n"));
  v.replace(QLatin1Char('\r'), QString());
  return v;
}

bool startProgram(QStringList args, const QString &workDir, QString &error) {
  if (args.isEmpty()) {
    error = Messages::text("KOV_ToolNoProgram");
    return false;
  }
  // The first word is the program, the rest its arguments; startDetached leaves the tool running
  // after this QProcess goes at return.
  const QString program = args.takeFirst();
  QProcess process;
  process.setProgram(program);
  process.setArguments(args);
  if (!workDir.isEmpty())
    process.setWorkingDirectory(workDir);
  if (process.startDetached())
    return true;
  error = Messages::text("KOV_ToolNotStarted").arg(program, process.errorString());
  return false;
}
} // namespace

QString ToolsFolder() {
  const QString folder = AppPath() + QStringLiteral("ExtTools");
  QDir().mkpath(folder);
  return folder;
}

QStringList ExecArguments(const QString &exec) {
  QStringList out;
  for (const QString &word : QProcess::splitCommand(exec)) {
    QString arg;
    bool dropped = false;
    for (qsizetype i = 0; i < word.size(); ++i) {
      // A "%" as the last character has no code after it and is kept as written.
      if (word.at(i) != QLatin1Char('%') || i + 1 >= word.size()) {
        arg += word.at(i);
        continue;
      }
      const QChar code = word.at(++i);
      if (code == QLatin1Char('%'))
        arg += code;
      else
        dropped = true;
    }
    // A word made only of field codes ("%U") is left out, while "a%fb" stays as "ab" and an empty
    // quoted word, having dropped nothing, stays as "".
    if (!(dropped && arg.isEmpty()))
      out << arg;
  }
  return out;
}

bool Run(const QString &path, QString &error) {
  const QFileInfo info(path);
  if (!info.exists()) {
    error = Messages::text("KOV_ToolMissing").arg(path);
    return false;
  }
  if (info.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0) {
    bool ok = false;
    const Entry e = readEntry(path, ok);
    if (!ok) {
      error = Messages::text("KOV_ToolUnreadable").arg(path);
      return false;
    }
    // A missing URL and a URL no program opens both give the same message.
    if (e.type == QLatin1String("Link")) {
      if (!e.url.isEmpty() && QDesktopServices::openUrl(QUrl::fromUserInput(e.url)))
        return true;
      error = Messages::text("KOV_NoProgramOpens").arg(e.url);
      return false;
    }
    // Any type other than Link, none included, runs as a program; an empty Exec yields no
    // arguments and so the no-program message.
    return startProgram(ExecArguments(e.exec), e.path, error);
  }
  // Executables start with their own folder as working directory; anything else, or an executable
  // file without the executable flag, goes to the desktop.
  if (info.isFile() && info.isExecutable())
    return startProgram({info.absoluteFilePath()}, info.absolutePath(), error);
  if (QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath())))
    return true;
  error = Messages::text("KOV_NoProgramOpens").arg(path);
  return false;
}

QByteArray DesktopEntryText(const QString &name, const QString &command, const QString &icon) {
  QString text = QStringLiteral("[Desktop Entry]\n");
  const QString trimmed = command.trimmed();
  if (isAddress(trimmed))
    text += QStringLiteral("Type=Link\nURL=") + escapeValue(trimmed) + QLatin1Char('\n');
  else
    text += QStringLiteral("Type=Application\nExec=") + escapeValue(trimmed) + QLatin1Char('\n');
  text += QStringLiteral("Name=") + escapeValue(name.trimmed()) + QLatin1Char('\n');
  if (!icon.trimmed().isEmpty())
    text += QStringLiteral("Icon=") + escapeValue(icon.trimmed()) + QLatin1Char('\n');
  return text.toUtf8();
}

QString AddTool(const QString &folder, const QString &name, const QString &command,
                const QString &icon) {
  const QString base = fileNameFor(name);
  QString path = folder + QLatin1Char('/') + base + QStringLiteral(".desktop");
  // With "Tool.desktop" taken the next tries are "Tool (2).desktop", "Tool (3).desktop" and so on.
  for (int n = 2; QFileInfo::exists(path); ++n)
    path = folder + QLatin1Char('/') + base + QStringLiteral(" (%1).desktop").arg(n);
  // QSaveFile writes the whole entry or nothing; a failed open or commit returns "" and leaves no
  // partial file.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return {};
  file.write(DesktopEntryText(name, command, icon));
  if (!file.commit())
    return {};
  // Desktops run only entries marked executable.
  QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeUser);
  return path;
}

} // namespace ExternalToolLaunch
