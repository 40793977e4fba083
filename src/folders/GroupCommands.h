#pragma once

#include <QObject>

class QAction;
class QWidget;

// The group commands of the main window. Add to Group has its place in the
// tab pop-up menu but stays hidden until choosing a group file is built.
class GroupCommands : public QObject {
  Q_OBJECT
public:
  // Actions are children of `window`, which may be null.
  explicit GroupCommands(QWidget *window = nullptr);

  QAction *actGroups_AddCurToGroups = nullptr;
};
