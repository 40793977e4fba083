#include "folders/FileSystemFolder.h"

#include "folders/ShortcutTarget.h"

#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHash>

#include <dirent.h>

namespace {
QString canonical(const QString &path) {
  const QString c = QFileInfo(path).canonicalFilePath();
  return c.isEmpty() ? QDir::cleanPath(path) : c;
}

// Names that are not valid in the file-name encoding: the directory listing
// leaves them out, since the path it would make of them names no file. They
// are shown with replacement characters instead of vanishing; picking one
// finds no file there and does nothing.
void addUndecodable(const QString &dir, QList<ShellItemInfo> &out) {
  DIR *d = ::opendir(QFile::encodeName(dir).constData());
  if (!d)
    return;
  while (const dirent *e = ::readdir(d)) {
    const QByteArray raw(e->d_name);
    if (raw.startsWith('.'))
      continue;
    const QString name = QFile::decodeName(raw);
    if (QFile::encodeName(name) == raw)
      continue;
    ShellItemInfo item;
    item.id = name;
    item.path = dir + QLatin1Char('/') + name;
    item.isFolder = e->d_type == DT_DIR;
    item.displayName = !item.isFolder && FileSystemFolder::IsShortcutFile(name)
                           ? QFileInfo(name).completeBaseName()
                           : name;
    out.append(item);
  }
  ::closedir(d);
}
} // namespace

FileSystemFolder::FileSystemFolder(const QString &path) : FileSystemFolder(path, QStringList()) {}

FileSystemFolder::FileSystemFolder(const QString &path, QStringList ancestors)
    : m_path(QDir::cleanPath(path)), m_chain(std::move(ancestors)) {
  m_chain.append(canonical(m_path));
}

bool FileSystemFolder::IsShortcutFile(const QString &fileName) {
  return fileName.endsWith(QLatin1String(".url"), Qt::CaseInsensitive) ||
         fileName.endsWith(QLatin1String(".lnk"), Qt::CaseInsensitive) ||
         fileName.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive);
}

QList<ShellItemInfo> FileSystemFolder::items() const {
  QList<ShellItemInfo> out;
  // A folder deleted or made unreadable while its menu is open simply has
  // nothing in it.
  const QFileInfoList entries =
      QDir(m_path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
  out.reserve(entries.size());
  for (const QFileInfo &fi : entries) {
    if (fi.isHidden())
      continue;
    ShellItemInfo item;
    item.id = fi.fileName();
    item.path = fi.filePath();
    item.isFolder = fi.isDir();
    if (item.isFolder && fi.isSymLink() && m_chain.contains(canonical(item.path)))
      continue; // a link back up the chain: entering it would never end
    if (!item.isFolder && IsShortcutFile(item.id)) {
      item.displayName = fi.completeBaseName();
      // ".url" shortcuts are read only up to a few kilobytes, so this stays
      // cheap even for large folders and for hostile files.
      item.infoTip = GetShortcutURL(item.path);
    } else {
      item.displayName = item.id;
    }
    if (item.displayName.isEmpty())
      item.displayName = item.id;
    out.append(item);
  }
  addUndecodable(m_path, out);
  return out;
}

std::unique_ptr<ShellFolder> FileSystemFolder::subFolder(const ShellItemInfo &item) const {
  if (!item.isFolder || !QFileInfo(item.path).isDir())
    return nullptr;
  if (m_chain.contains(canonical(item.path)))
    return nullptr;
  return std::unique_ptr<ShellFolder>(new FileSystemFolder(item.path, m_chain));
}

QIcon FileSystemFolder::icon(const ShellItemInfo &item) const {
  // Asking the provider for each of thousands of favorites costs a theme and
  // type lookup every time; one icon per kind is what the menus show anyway.
  static QFileIconProvider provider;
  static QHash<QString, QIcon> bySuffix;
  if (item.isFolder) {
    static const QIcon folder = provider.icon(QFileIconProvider::Folder);
    return folder;
  }
  const QString suffix = QFileInfo(item.id).suffix().toLower();
  auto it = bySuffix.constFind(suffix);
  if (it != bySuffix.constEnd())
    return *it;
  QIcon icon;
  if (suffix == QLatin1String("url"))
    icon = QIcon::fromTheme(QStringLiteral("text-html"), provider.icon(QFileIconProvider::File));
  else
    icon = provider.icon(QFileInfo(item.path));
  bySuffix.insert(suffix, icon);
  return icon;
}
