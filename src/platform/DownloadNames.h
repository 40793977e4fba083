#pragma once

#include <QString>

#include <functional>

// Names of downloaded files. A download is written under its partial name and
// only renamed to its final name once every byte is there, so a file with the
// final name is always whole.

// The name to save under: the server's suggestion reduced to a bare file
// name (no folder part can lead outside the download folder); "download" when
// nothing usable is left.
QString DownloadBaseName(const QString &suggested);

// `name` itself when not taken, else "name (1).ext", "name (2).ext", ...
// The counter goes before the extension, and before both parts of the
// compressed archive extensions (".tar.gz").
QString UniqueFileName(const QString &name, const std::function<bool(const QString &)> &taken);

// The name a running download is written under.
QString PartialFileName(const QString &finalName);
