#pragma once

#include <QString>

// Internet shortcut files ("[InternetShortcut]" then "URL=..."), the format
// favorites and links are kept in, and the file names they get.
namespace InternetShortcut {
// A title made usable as a file name: at most its first 240 characters; each
// of  " * / : < > ? \ |  becomes "_", or is dropped when nothing has been
// kept yet or the kept text already ends with "_". Everything else stays.
QString SafeFileName(const QString &title);

// folder + SafeFileName(title, or "untitled" when empty) + extension; while
// such a file exists, "(1)", "(2)", ... go before the extension.
QString UniqueShortcutName(const QString &folder, const QString &title, const QString &extension);

// Writes the shortcut whole or not at all; the folder is created when
// missing. False for an empty URL or when the file could not be written.
bool Write(const QString &path, const QString &url);

// The address a shortcut file holds; empty when it holds none.
QString ReadUrl(const QString &path);

// AppPath() + "Favorites/".
QString FavoritesFolder();
} // namespace InternetShortcut
