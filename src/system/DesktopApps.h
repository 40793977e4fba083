#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The desktop's applications as their freedesktop entries describe them:
// which handles a type by default, which can open one, and the command line
// an entry's Exec gives for some files.
namespace DesktopApps {

struct App {
  QString id;   // "org.example.Editor.desktop"
  QString name; // Name=
  QString exec; // Exec=, field codes and all
};

// The folders entries are looked up in, most important first:
// $XDG_DATA_HOME/applications, then each of $XDG_DATA_DIRS.
QStringList ApplicationFolders();
// The entry of that id from the first folder that has it; false when none.
bool Find(const QString &id, App *app);
// Every application whose MimeType lists `mimeType`, by name; an id is
// taken from the first folder that has it, and entries marked Hidden, or
// in the categories of `excludeCategory`, are left out.
QList<App> AppsFor(const QString &mimeType, const QString &excludeCategory = QString());
// The entry id [Default Applications] of mimeapps.list names first for the
// type ($XDG_CONFIG_HOME, then the data folders' applications); empty when
// none.
QString DefaultFor(const QString &mimeType);
// The command line of an Exec value: words unquoted, %f %F %u %U replaced
// by `files` (one word each), the other field codes dropped.
QStringList CommandLine(const QString &exec, const QStringList &files = {});

} // namespace DesktopApps
