/*
 * Picks the icon for an address or path. Classify decides the kind from the text: first special
 * folder names from the table, then file: addresses and absolute paths checked on disk. Icon turns
 * a kind into a theme icon, with the style's icons as fallback. Icons by MIME type live in a
 * process-wide cache that is emptied when the application shuts down.
 */
#include "navigation/UrlIcon.h"

#include "settings/AppPaths.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QStyle>

namespace {
struct FolderName {
  const char16_t *name;
  int folder;
};

// The names are stored upper-case because SpecialFolderNumber upper-cases the text before
// comparing, and several names share one number.
constexpr FolderName kFolderNames[] = {
    {u"DESKTOP", 0},
    {u"桌面", 0},
    {u"PROGRAMS", 2},
    {u"程序", 2},
    {u"CONTROL PANEL", 3},
    {u"控制面板", 3},
    {u"PRINTERS", 4},
    {u"打印机", 4},
    {u"MY DOCUMENTS", 5},
    {u"我的文档", 5},
    {u"FAVORITES", 6},
    {u"收藏夹", 6},
    {u"STARTUP", 7},
    {u"启动", 7},
    {u"RECENT", 8},
    {u"SENDTO", 9},
    {u"发送到", 9},
    {u"RECYCLE BIN", 10},
    {u"回收站", 10},
    {u"STARTMENU", 11},
    {u"开始", 11},
    {u"DESKTOP DIRECTORY", 16},
    {u"MY COMPUTER", 17},
    {u"我的电脑", 17},
    {u"NETWORK NEIGHBORHOOD", 18},
    {u"网上邻居", 18},
    {u"NETHOOD", 19},
    {u"FONTS", 20},
    {u"字体", 20},
    {u"TEMPLATES", 21},
    {u"临时文件夹", 21},
    {u"APPDATA", 26},
    {u"PRINTHOOD", 27},
};

// Only ASCII letters change: the names are compared as the bytes they were
// stored in, where other letters have no case.
QString asciiUpper(const QString &text) {
  QString out = text;
  for (QChar &c : out)
    if (c >= u'a' && c <= u'z')
      c = QChar(c.unicode() - 'a' + 'A');
  return out;
}

// An empty location stays empty even when a sub-folder is asked for, so Classify treats that
// folder as one this desktop lacks.
QString writable(QStandardPaths::StandardLocation where, const QString &sub = QString()) {
  const QString base = QStandardPaths::writableLocation(where);
  return base.isEmpty() || sub.isEmpty() ? base : base + u'/' + sub;
}

QIcon themed(const char *name, QStyle::StandardPixmap fallback) {
  return QIcon::fromTheme(QString::fromLatin1(name), QApplication::style()->standardIcon(fallback));
}

// Numbers without a case of their own, such as 2, 7 or 21, get the plain folder icon.
QIcon folderIcon(int folder) {
  switch (folder) {
  case 0:
  case 16:
    return themed("user-desktop", QStyle::SP_DesktopIcon);
  case 5:
    return themed("folder-documents", QStyle::SP_DirIcon);
  case 6:
    return themed("folder-bookmark", QStyle::SP_DirIcon);
  case 10:
    return themed("user-trash", QStyle::SP_TrashIcon);
  case 17:
    return themed("computer", QStyle::SP_ComputerIcon);
  case 18:
  case 19:
    return themed("network-workgroup", QStyle::SP_DriveNetIcon);
  case 20:
    return themed("preferences-desktop-font", QStyle::SP_DirIcon);
  default:
    return themed("folder", QStyle::SP_DirIcon);
  }
}

QHash<QString, QIcon> &iconCache() {
  static QHash<QString, QIcon> cache;
  // Icons hold pixmaps, which must go while the application still exists.
  static const bool cleared = [] {
    qAddPostRoutine([] { iconCache().clear(); });
    return true;
  }();
  Q_UNUSED(cleared);
  return cache;
}

QIcon mimeIcon(const QString &name) {
  // Icons by type are looked up once; list drawing asks for them a lot.
  QHash<QString, QIcon> &cache = iconCache();
  auto it = cache.constFind(name);
  if (it != cache.constEnd())
    return *it;
  const QMimeType type = QMimeDatabase().mimeTypeForName(name);
  // It tries the type's theme icon, then its generic icon, then the style's file icon. The result
  // is cached either way, so a fallback is not looked up twice.
  QIcon icon = QIcon::fromTheme(
      type.iconName(), QIcon::fromTheme(type.genericIconName(),
                                        QApplication::style()->standardIcon(QStyle::SP_FileIcon)));
  cache.insert(name, icon);
  return icon;
}
} // namespace

int UrlIcon::SpecialFolderNumber(const QString &text) {
  const QString upper = asciiUpper(text);
  // The first match in table order wins, and "desktop" and "Desktop" both give 0.
  for (const FolderName &f : kFolderNames)
    if (upper == QStringView(f.name))
      return f.folder;
  return -1;
}

QString UrlIcon::SpecialFolderPath(int folder) {
  switch (folder) {
  case 0:
  case 16:
    return writable(QStandardPaths::DesktopLocation);
  case 2:
  case 11:
    return writable(QStandardPaths::ApplicationsLocation);
  case 5:
    return writable(QStandardPaths::DocumentsLocation);
  case 6:
    return AppPath() + QStringLiteral("Favorites");
  case 7:
    return writable(QStandardPaths::GenericConfigLocation, QStringLiteral("autostart"));
  case 10:
    return writable(QStandardPaths::GenericDataLocation, QStringLiteral("Trash"));
  case 17:
    return QDir::rootPath();
  case 20:
    return writable(QStandardPaths::FontsLocation);
  case 21:
    return QDir::homePath() + QStringLiteral("/Templates");
  case 26:
    return writable(QStandardPaths::GenericDataLocation);
  default:
    return QString();
  }
}

UrlIconKind UrlIcon::Classify(const QString &text) {
  UrlIconKind k;
  const int folder = SpecialFolderNumber(text);
  // A name whose folder has no path here, such as "PRINTERS", falls through and is classified like
  // any other text.
  if (folder >= 0 && !SpecialFolderPath(folder).isEmpty()) {
    k.kind = UrlIconKind::SpecialFolder;
    k.folder = folder;
    return k;
  }
  const bool fileUrl = text.startsWith(QLatin1String("file://"), Qt::CaseInsensitive);
  bool isDir = false;
  bool isFile = false;
  if (!fileUrl && QDir::isAbsolutePath(text)) {
    const QFileInfo info(text);
    isDir = info.isDir();
    // Only absolute paths are checked with QFileInfo, and a path that does not exist is neither
    // file nor folder, so it ends up a web page.
    isFile = info.exists() && !isDir && !text.startsWith(QLatin1String("http"));
  }
  if (fileUrl || isFile) {
    k.kind = UrlIconKind::File;
    // MatchExtension reads only the name, so a file: address or a missing file still gets a type
    // from its extension.
    k.mimeType = QMimeDatabase().mimeTypeForFile(text, QMimeDatabase::MatchExtension).name();
    return k;
  }
  if (isDir) {
    k.kind = UrlIconKind::Folder;
    return k;
  }
  return k;
}

QIcon UrlIcon::Icon(const UrlIconKind &kind) {
  switch (kind.kind) {
  case UrlIconKind::SpecialFolder:
    return folderIcon(kind.folder);
  case UrlIconKind::File:
    return mimeIcon(kind.mimeType);
  case UrlIconKind::Folder:
    return themed("folder", QStyle::SP_DirIcon);
  case UrlIconKind::WebPage:
    break;
  }
  // WebPage breaks out of the switch to the icon of the HTML type.
  return mimeIcon(QStringLiteral("text/html"));
}
