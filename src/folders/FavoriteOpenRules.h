#pragma once

#include <QString>

// What picking a favorite or history item does. Pure: the caller reads the
// shortcut file and carries the decision out.
struct OpenDecision {
  enum Kind {
    Nothing,    // no file, or nothing to open
    Shell,      // hand `target` to the desktop
    Script,     // run `target` in the active page
    NewTab,     // OpenUrl(target)
    CurrentTab, // NavigatePage(CurrentView, target)
    Append,     // open-all: add `target` to the list opened together
  };
  Kind kind = Nothing;
  QString target;
  bool operator==(const OpenDecision &) const = default;
};

// A favorite file as read from disk.
struct FavoriteFile {
  QString path;
  bool exists = false;
  // ".url": its URL; ".lnk": the link's target path; ".desktop": the entry's
  // URL or program; other files: empty.
  QString target;
};

// Reads what a favorite file points to.
FavoriteFile ReadFavoriteFile(const QString &path);

// One picked favorite. A new tab when the new-tab setting and the Shift key
// disagree, the current tab otherwise.
OpenDecision DecideFavoriteOpen(const FavoriteFile &file, bool newTabSetting, bool shiftDown);
// One favorite of an open-all: Shell, Append or Nothing (skipped).
OpenDecision DecideFavoriteInList(const FavoriteFile &file);
// A history item by its address; `inList` for open-all.
OpenDecision DecideHistoryOpen(const QString &url, bool newTabSetting, bool shiftDown,
                               bool inList = false);
