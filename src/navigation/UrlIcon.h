#pragma once

#include <QIcon>
#include <QString>

// The icon shown left of an address, in the box and beside each entry of its
// list: a special folder's own icon, a file's icon by its type, a folder, or
// a web page.
struct UrlIconKind {
  enum Kind { SpecialFolder, File, Folder, WebPage };
  Kind kind = WebPage;
  int folder = -1;  // the special folder's number, for SpecialFolder
  QString mimeType; // the file's type by its name, for File
  bool operator==(const UrlIconKind &) const = default;
};

namespace UrlIcon {
// Special folder names, compared after ASCII letters are upper-cased, and
// their long-standing folder numbers: "DESKTOP" 0, "PROGRAMS" 2, "CONTROL
// PANEL" 3, "PRINTERS" 4, "MY DOCUMENTS" 5, "FAVORITES" 6, "STARTUP" 7,
// "RECENT" 8, "SENDTO" 9, "RECYCLE BIN" 10, "STARTMENU" 11, "DESKTOP
// DIRECTORY" 16, "MY COMPUTER" 17, "NETWORK NEIGHBORHOOD" 18, "NETHOOD" 19,
// "FONTS" 20, "TEMPLATES" 21, "APPDATA" 26, "PRINTHOOD" 27, most of them
// also under their Chinese names. -1 for any other text.
int SpecialFolderNumber(const QString &text);
// Where a special folder is on this desktop: the XDG user folders for the
// desktop and documents, the profile's Favorites folder, the XDG data,
// config and font folders for the others that have one. Empty for the
// folders this desktop does not have (control panel, printers, send-to ...).
QString SpecialFolderPath(int folder);

// Which icon a text gets:
//  1. a special folder name whose folder this desktop has: that folder;
//  2. a file: an absolute path to something that is not a folder and whose
//     text does not begin with "http", or any text beginning with "file://"
//     (any case): a file of that name's type, from its extension alone;
//  3. an absolute path to a folder: a folder;
//  4. anything else: a web page.
// Only absolute paths are looked up on disk: the engine opens a relative name
// as a web address, never as a file.
UrlIconKind Classify(const QString &text);

// The icon for a kind, from the desktop's icon theme, with the style's own
// icons where the theme has none.
QIcon Icon(const UrlIconKind &kind);
inline QIcon For(const QString &text) {
  return Icon(Classify(text));
}
} // namespace UrlIcon
