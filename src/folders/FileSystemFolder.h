#pragma once

#include "folders/ShellFolder.h"

#include <QStringList>

// A folder on disk as the menus see it: favorites, links, groups, external
// tools. Hidden entries are left out; shortcut files (".url", ".lnk",
// ".desktop") show without their extension and carry the address they lead
// to as their info tip.
class FileSystemFolder : public ShellFolder {
public:
  explicit FileSystemFolder(const QString &path);

  QString id() const override { return m_path; }
  QString path() const { return m_path; }
  QList<ShellItemInfo> items() const override;
  std::unique_ptr<ShellFolder> subFolder(const ShellItemInfo &item) const override;
  QIcon icon(const ShellItemInfo &item) const override;

  // Whether the file is one of the shortcut kinds shown without extension.
  static bool IsShortcutFile(const QString &fileName);

private:
  // The canonical paths of this folder and every folder above it in the
  // menu, so a symbolic link back into one of them is never entered: a link
  // loop would otherwise make an endless chain of sub-menus.
  FileSystemFolder(const QString &path, QStringList ancestors);

  QString m_path;
  QStringList m_chain;
};
