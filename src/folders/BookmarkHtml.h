#pragma once

#include <QList>
#include <QString>

// The bookmark file every browser exports and imports: an HTML page of
// nested <DL> lists, a folder being <DT><H3>name</H3> followed by its own
// <DL>, a bookmark <DT><A HREF="address">title</A>. The folder a browser
// shows as its tool bar carries PERSONAL_TOOLBAR_FOLDER="true"; ours is the
// links folder.
namespace BookmarkHtml {

struct Node {
  QString title;
  QString url;          // empty for a folder
  bool toolbar = false; // the folder of the browser's tool bar
  QList<Node> children; // a folder's contents, in file order
  bool isFolder() const { return url.isEmpty(); }
};

// The top level of a bookmark file: its folders and bookmarks. Anything
// that is no bookmark (separators, descriptions, feeds without an address)
// is skipped; a list left open at the end closes there.
QList<Node> Parse(const QString &html);
QString Write(const QList<Node> &top, const QString &heading = QStringLiteral("Bookmarks"));

// The favorites folder as bookmarks: its sub-folders as folders (the links
// folder as the tool bar's), its Internet shortcuts as bookmarks, each level
// sorted by name.
QList<Node> ReadFavorites(const QString &folder);
// The bookmarks into the favorites folder as Internet shortcuts, each folder
// as a sub-folder (the tool bar's into the links folder); a name already
// taken gets "(1)", "(2)", ... Returns the number of shortcuts written.
int WriteFavorites(const QList<Node> &top, const QString &folder, const QString &linksName);

// The favorites to `file` / from `file` into them; false when the file
// could not be read or written (or holds no bookmark list at all).
bool ExportFavorites(const QString &favoritesFolder, const QString &file);
bool ImportFavorites(const QString &file, const QString &favoritesFolder, int *written = nullptr);

} // namespace BookmarkHtml
