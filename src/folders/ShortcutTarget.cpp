/*
 * Works out where a favorite file leads by reading it with the reader its extension picks, and
 * tells by extension whether a file is one the browser shows itself.
 */
#include "folders/ShortcutTarget.h"

#include "folders/InternetShortcut.h"
#include "platform/DesktopEntry.h"
#include "platform/ShellLink.h"

#include <QFileInfo>

QString GetShortcutURL(const QString &path) {
  // Extensions are matched on a lowered copy, so "Page.URL" counts as an Internet shortcut, while
  // any other path comes back unchanged with its case.
  const QString lower = path.toLower();
  const bool url = lower.endsWith(QLatin1String(".url"));
  const bool lnk = lower.endsWith(QLatin1String(".lnk"));
  const bool desktop = lower.endsWith(QLatin1String(".desktop"));
  if (!url && !lnk && !desktop)
    return path;
  // Only regular files are read: opening a pipe that merely carries a
  // shortcut's name would wait for a writer forever.
  if (!QFileInfo(path).isFile())
    return QString();
  if (url)
    return InternetShortcut::ReadUrl(path);
  if (lnk)
    return ShellLinkTargetPathFromFile(path);
  return DesktopEntryTarget(path);
}

bool IsBrowsableFile(const QString &fileName) {
  static const char *const kExtensions[] = {".htm", ".html", ".shtml", ".mht", ".xml", ".xsl",
                                            ".jpg", ".jpeg", ".gif",   ".art", ".png"};
  const QString name = QFileInfo(fileName).fileName();
  // Only the bare file name is searched, so a dot in a folder name never counts; the last dot
  // decides: "a.tar.png" gives ".png", and a name without a dot is never browsable.
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot < 0)
    return false;
  const QString ext = name.mid(dot).toLower();
  for (const char *e : kExtensions)
    if (ext == QLatin1String(e))
      return true;
  return false;
}
