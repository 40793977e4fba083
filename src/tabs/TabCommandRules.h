#pragma once

#include <QString>

#include <functional>

// The plain rules behind the commands that act on the set of tabs: stepping
// to the next or previous tab, the slide show's choice of tab, the auto
// refresh intervals and the captions of the Tabs menu. No widgets, no engine.
namespace TabCommandRules {
// The tab after `active`, the first after the last one. -1 without tabs.
int NextIndex(int active, int count);
// The tab before `active`, the last before the first one. -1 without tabs.
int PreviousIndex(int active, int count);

// Slide show modes (SlideShowMode).
enum SlideShowMode { Forward = 1, Reverse = 2, Random = 3 };
// The tab a slide-show tick shows. `random(n)` returns a number in [0, n).
// An unknown mode keeps the active tab.
int SlideShowIndex(int mode, int active, int count, const std::function<int(int)> &random);

// The auto refresh choices in menu order, in milliseconds.
constexpr int kAutoRefreshIntervals[] = {10000, 30000, 60000, 120000, 300000};
constexpr int kAutoRefreshChoices = 5;
// The choice (0..4) whose interval is `ms`; -1 when none is.
int AutoRefreshChoice(int ms);

// The Tabs menu's caption of tab `number` (counted from 1): "n. title", the
// title cut to 40 characters plus "..." and every "&" doubled.
constexpr int kTabMenuTitleWidth = 40;
QString TabMenuCaption(int number, const QString &title);
} // namespace TabCommandRules
