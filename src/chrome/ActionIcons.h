#pragma once

#include <QIcon>
#include <QList>

class QWidget;

// The pictures of the window's commands, from the icon set compiled into the
// program, by the object names of the actions and buttons that show them.
namespace ActionIcons {

struct Entry {
  const char *object; // an action's or a tool button's object name
  const char *icon;   // a picture of the set, without ".svg"
};
const QList<Entry> &table();

// A picture of the set by its name; null when the set has none.
QIcon icon(const char *name);

// Gives every action and tool button under `window` that the table names its
// picture. Once, after the menus and tool bars are built.
void apply(QWidget *window);

} // namespace ActionIcons
