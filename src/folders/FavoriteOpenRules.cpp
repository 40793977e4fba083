#include "folders/FavoriteOpenRules.h"

#include "folders/ShortcutTarget.h"

#include <QFileInfo>
#include <QUrl>

namespace {
enum class Kind { Link, Url, Other };

// A desktop entry is a link when it names an address (Type=Link) and a
// program otherwise; it then follows the rules of ".url" or ".lnk".
Kind kindOf(const FavoriteFile &f) {
  const QString lower = f.path.toLower();
  if (lower.endsWith(QLatin1String(".lnk")))
    return Kind::Link;
  if (lower.endsWith(QLatin1String(".url")))
    return Kind::Url;
  if (lower.endsWith(QLatin1String(".desktop"))) {
    const QUrl url(f.target);
    const bool address = !f.target.startsWith(QLatin1Char('/')) && url.scheme().size() > 1;
    return address ? Kind::Url : Kind::Link;
  }
  return Kind::Other;
}

bool containsNoCase(const QString &text, const char *what) {
  return text.contains(QLatin1String(what), Qt::CaseInsensitive);
}

// Steps shared by one favorite and open-all: where the file goes, or the
// address it leads to (kind CurrentTab standing for "a page to open").
OpenDecision resolve(const FavoriteFile &f, bool inList) {
  if (!f.exists)
    return {};
  QString target;
  switch (kindOf(f)) {
  case Kind::Link:
    target = f.target;
    if (!IsBrowsableFile(target))
      return {OpenDecision::Shell, f.path};
    break;
  case Kind::Url:
    target = f.target;
    if (containsNoCase(target, "javascript:"))
      return inList ? OpenDecision{} : OpenDecision{OpenDecision::Script, target};
    break;
  case Kind::Other:
    if (!IsBrowsableFile(f.path))
      return {OpenDecision::Shell, f.path};
    break;
  }
  if (target.isEmpty())
    target = f.path;
  if (containsNoCase(target, "mailto:"))
    return {OpenDecision::Shell, target};
  return {OpenDecision::CurrentTab, target};
}
} // namespace

FavoriteFile ReadFavoriteFile(const QString &path) {
  FavoriteFile f;
  f.path = path;
  f.exists = QFileInfo(path).isFile();
  const QString lower = path.toLower();
  if (f.exists && (lower.endsWith(QLatin1String(".url")) || lower.endsWith(QLatin1String(".lnk")) ||
                   lower.endsWith(QLatin1String(".desktop"))))
    f.target = GetShortcutURL(path);
  return f;
}

OpenDecision DecideFavoriteOpen(const FavoriteFile &file, bool newTabSetting, bool shiftDown) {
  OpenDecision d = resolve(file, false);
  if (d.kind == OpenDecision::CurrentTab && newTabSetting != shiftDown)
    d.kind = OpenDecision::NewTab;
  return d;
}

OpenDecision DecideFavoriteInList(const FavoriteFile &file) {
  OpenDecision d = resolve(file, true);
  if (d.kind == OpenDecision::CurrentTab)
    d.kind = OpenDecision::Append;
  return d;
}

OpenDecision DecideHistoryOpen(const QString &url, bool newTabSetting, bool shiftDown,
                               bool inList) {
  if (url.isEmpty())
    return {};
  if (url.startsWith(QLatin1String("file://"), Qt::CaseInsensitive)) {
    // The file's own name decides, as for a favorite that is a file.
    const QString local = QUrl(url).path();
    if (!IsBrowsableFile(local.isEmpty() ? url : local))
      return {OpenDecision::Shell, url};
  }
  if (containsNoCase(url, "mailto:"))
    return {OpenDecision::Shell, url};
  if (inList)
    return {OpenDecision::Append, url};
  return {newTabSetting != shiftDown ? OpenDecision::NewTab : OpenDecision::CurrentTab, url};
}
