#pragma once

#include <QIcon>
#include <QStyle>

#include <functional>

// An icon that is made by `make` when first drawn or measured, not now.
// Pictures of closed menus and of a window the desktop never asks about are
// then never read at all; reading them all at start-up held up the first
// page. Never null: made only for a picture known to exist.
QIcon IconOnFirstUse(std::function<QIcon()> make);

// A picture of the program's style, made on first use.
QIcon StandardIconOnFirstUse(QStyle::StandardPixmap which);
