#pragma once

#include <QString>

// What a favorite file leads to: the URL of an Internet shortcut, the target
// of a shell link or of a desktop entry, or the file itself.
QString GetShortcutURL(const QString &path);

// Whether a file of this name opens in a tab (web pages, archives of them,
// the image types): the 11 extensions .htm .html .shtml .mht .xml .xsl .jpg
// .jpeg .gif .art .png, compared without case.
bool IsBrowsableFile(const QString &fileName);
