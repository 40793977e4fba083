#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Finds favorites by title and, when asked, by address: a walk of the
// favorites folder with no widgets, so a test or a benchmark runs it alone.
namespace FavoritesSearch {

struct Hit {
  QString title; // the file name without extension
  QString url;
  QString path;
  bool operator==(const Hit &) const = default;
};

// Every shortcut below `folder` whose lower-cased title (followed by its
// lower-cased address when `inUrl`) holds every term. Sub-folders are
// entered only when they are plain folders: a hidden, read-only or linked
// folder is not searched. Entries without an address (folders, other files)
// never become hits. In the order the walk meets them. The user-interface
// thread's own: addresses read are kept for the next search.
QList<Hit> Find(const QString &folder, const QStringList &terms, bool inUrl);

// The `URL` value of a shortcut file ("[InternetShortcut]", also the "URL"
// of a desktop link); empty when it has none. Reads only the start of the
// file, as a shortcut holds its address near the top.
QString ShortcutUrl(const QString &path);

} // namespace FavoritesSearch
