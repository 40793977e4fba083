#pragma once

#include "folders/ShellFolder.h"

#include <QString>

#include <memory>

enum TSHItemKind : quint8 {
  skFile = 0,
  skFolder = 1,
  skOpenAll = 2,     // the open-all command of one menu level
  skPlaceholder = 3, // invisible child that makes a folder item a sub-menu
  skCommand = 4,     // a fixed command, or the disabled empty-folder item
  skSeparator = 5,
};

// The record behind every menu item and links-bar button. Only skFile and
// skFolder items have a folder and names.
struct TSHItem {
  TSHItemKind Kind = skCommand;
  bool Built = false; // skFolder: the sub-menu has been filled
  // The folder that holds the item, and the item as that folder lists it
  // (its relative identifier is Info.id).
  std::shared_ptr<const ShellFolder> Folder;
  ShellItemInfo Info;
  QString DisplayName;
  // Paths keep their case here: unlike the system this was first written
  // for, our file systems tell "A.url" from "a.url".
  QString Path;
  QString FileName;  // last component of Path
  QString ShortName; // no short (8.3) names here: the same as FileName

  // The parent folder's identifier followed by the item's own.
  QString AbsId() const;
};
