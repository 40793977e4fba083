#include "folders/FolderPaths.h"

#include "folders/InternetShortcut.h"

#include <QDir>
#include <QFileInfo>

QString GetFavoritesPath() {
  return QDir::cleanPath(InternetShortcut::FavoritesFolder());
}

QString GetFavoritesName() {
  return QFileInfo(GetFavoritesPath()).fileName();
}

QString GetLinksFolderName() {
  // There is no system-wide localised name to ask for on our platforms; the
  // folder keeps the name favorites copied in from elsewhere use.
  return QStringLiteral("Links");
}

QString GetLinksPath() {
  const QString path = GetFavoritesPath() + QLatin1Char('/') + GetLinksFolderName();
  QDir().mkpath(path);
  return path;
}
