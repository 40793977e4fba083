#pragma once

#include <QIcon>

// The eight tab icons: 0 idle, 1..5 loading (a filling circle), 6 loaded,
// 7 locked. Drawn once, shared by every tab.
namespace TabIcons {
constexpr int Count = 8;
QIcon icon(int index);
} // namespace TabIcons
