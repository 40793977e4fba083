#pragma once

#include <QIcon>
#include <QList>
#include <QString>

#include <memory>

// One entry of a folder as the folder menus and the links bar see it.
struct ShellItemInfo {
  // Identifier relative to the folder: a file name for a file-system folder,
  // a key of the folder's own making for a virtual one.
  QString id;
  // What the user sees: a shortcut file shows without its extension.
  QString displayName;
  // The file-system path; for an item of a virtual folder, what it stands
  // for (a history page: its address).
  QString path;
  bool isFolder = false;
  // The address a shortcut leads to, when known.
  QString infoTip;
};

// A folder the menus can enumerate: a folder on disk (favorites, links,
// groups, external tools) or a virtual one (history: days, sites, pages).
class ShellFolder {
public:
  virtual ~ShellFolder() = default;

  // The absolute identifier: the parent's identifier followed by this
  // folder's relative one, so two folders compare by it.
  virtual QString id() const = 0;
  // The items, hidden ones left out. With hasOwnOrder() false the caller
  // sorts them (folders first, then names without regard to case).
  virtual QList<ShellItemInfo> items() const = 0;
  virtual bool hasOwnOrder() const { return false; }
  // False for a level that only ever holds folders (the days and sites of
  // the history): its menu offers no open-all item, which could never act.
  virtual bool canHoldFiles() const { return true; }
  // The folder behind a folder item; null when it is gone.
  virtual std::unique_ptr<ShellFolder> subFolder(const ShellItemInfo &item) const = 0;
  virtual QIcon icon(const ShellItemInfo &item) const = 0;
};
