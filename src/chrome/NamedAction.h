#pragma once

#include <QAction>
#include <QKeySequence>

// A command of the window: menus, tool bars, saved shortcuts and the
// accessibility tree find it by its object name.
inline QAction *namedAction(QObject *owner, const char *name, const QString &text,
                            const QKeySequence &key = {}) {
  auto *a = new QAction(text, owner);
  a->setObjectName(QString::fromLatin1(name));
  if (!key.isEmpty())
    a->setShortcut(key);
  return a;
}
