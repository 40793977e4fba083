#pragma once

#include <QAccessible>
#include <QRect>
#include <QString>

#include <functional>

class QWidget;

// A widget that draws several parts itself (tabs of a strip, panels of the
// status bar) shows each part to a screen reader as a child of its own, with
// a name, a value and its place on the screen.
namespace AccessibleParts {

struct Part {
  QString name;
  QString value;
  QRect rect; // in the widget's coordinates; empty when out of sight
  bool selected = false;
};

struct Kind {
  QAccessible::Role role;     // of the widget
  QAccessible::Role partRole; // of each part
  std::function<QString(const QWidget *)> name;
  std::function<QList<Part>(const QWidget *)> parts;
  // Selects the part (a screen reader's "press"); may be empty.
  std::function<void(QWidget *, int)> press;
  // A widget that only holds data for another one that shows it: a screen
  // reader passes over it and its children.
  bool hidden = false;
};

// Widgets that `matches` accepts get their parts shown as children. Once per
// kind, before the widgets are first asked for.
void add(std::function<bool(const QObject *)> matches, Kind kind);

} // namespace AccessibleParts
