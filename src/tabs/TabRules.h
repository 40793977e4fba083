#pragma once

#include <QString>

// The plain rules of the tab set: where a new tab goes, which icon a page
// shows, how list entries mark a locked tab. No widgets, no engine.
namespace TabRules {
// Tab icon indexes: 0 idle, 1..5 loading in steps of 20 %, 6 loaded, 7 locked,
// 8 unavailable (the page's process is gone), 9 failed (the load failed and
// the engine shows its error page).
constexpr int IconIdle = 0;
constexpr int IconLoaded = 6;
constexpr int IconLocked = 7;
constexpr int IconUnavailable = 8;
constexpr int IconFailed = 9;

// Index a new tab moves to. `count` counts the new tab, which starts last;
// `active` is the active tab's index (-1 for none); `position` 0 means
// automatic. With createBeside false a new tab always stays last.
int NewPageIndex(int count, int active, int position, bool createBeside);

// Icon for a load progress in percent. 100 % shows "loaded" only once the
// document is complete; until then the current icon stays.
int IconForProgress(int progress, bool documentComplete, int currentIcon);

// A list entry that begins with "*" opens its tab locked: strips the marker
// and returns true.
bool TakeLockMarker(QString &entry);

// The tab text for a page title: at most maxWidth characters of the title
// (a cut adds "..."), every "&" doubled so the tab bar shows it as written.
QString ShortenCaption(const QString &title, int maxWidth);
} // namespace TabRules
