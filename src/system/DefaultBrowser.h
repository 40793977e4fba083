#pragma once

#include <QString>
#include <QStringList>

// Default-browser registration on freedesktop systems: the [Default
// Applications] of $XDG_CONFIG_HOME/mimeapps.list name our desktop entry
// "kovra-browser.desktop" for x-scheme-handler/http, x-scheme-handler/https
// and the web file types.
namespace DefaultBrowser {
QString DesktopFileName();  // "kovra-browser.desktop"
QString MimeAppsListPath(); // $XDG_CONFIG_HOME/mimeapps.list
// $XDG_DATA_HOME/applications/kovra-browser.desktop
QString DesktopEntryPath();
// The types we take over: the web schemes first, then the web file types.
QStringList HandledTypes();
// True when http and https both name our entry.
bool IsDefaultBrowser();
// ... and our installed entry starts `program`: its Exec names the path,
// compared without regard to case.
bool IsDefaultBrowser(const QString &program);
// Installs our desktop entry (starting `program`, by default this very
// executable) and names it first for every handled type in [Default
// Applications], keeping the handlers named after it and everything else of
// the file. Each file is written whole or not at all. False when either
// could not be written.
bool RegisterAsDefaultBrowser(const QString &program = QString());
// Removes our entry from every type that names it; keeps everything else of
// the file. Written whole or not at all. Returns false on a write failure.
bool UnregisterAsDefaultBrowser();
} // namespace DefaultBrowser
