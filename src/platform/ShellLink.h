#pragma once

#include <QByteArray>
#include <QString>

// Reads the target path of a Windows shell link (".lnk") from its bytes, as
// the published binary format lays it out: the LinkInfo's network path
// (UNC) when there is one, else its local base path plus common path suffix,
// else the relative path of the string data. Empty when the data is not a
// shell link or holds no path. Never reads outside the buffer.
QString ShellLinkTargetPath(const QByteArray &data);
QString ShellLinkTargetPathFromFile(const QString &path);
