#pragma once

#include <QIcon>

// The tab icons: 0 idle, 1..5 loading (a filling circle), 6 loaded,
// 7 locked, 8 unavailable (a crossed-out circle), 9 failed (an exclamation
// mark). Drawn once, shared by every tab.
namespace TabIcons {
constexpr int Count = 10;
QIcon icon(int index);
} // namespace TabIcons
