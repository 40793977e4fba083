#pragma once

#include <QString>

// Default-browser registration on freedesktop systems: the [Default
// Applications] of $XDG_CONFIG_HOME/mimeapps.list name our desktop entry
// "kovra-browser.desktop" for x-scheme-handler/http, x-scheme-handler/https
// and the web file types.
namespace DefaultBrowser {
QString DesktopFileName();  // "kovra-browser.desktop"
QString MimeAppsListPath(); // $XDG_CONFIG_HOME/mimeapps.list
// True when http and https both name our entry.
bool IsDefaultBrowser();
// Removes our entry from every type that names it; keeps everything else of
// the file. Written whole or not at all. Returns false on a write failure.
bool UnregisterAsDefaultBrowser();
} // namespace DefaultBrowser
