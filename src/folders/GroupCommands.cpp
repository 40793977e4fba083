/*
 * Builds the Add to Group action hidden, owned by the window when one is given and by this object
 * otherwise.
 */
#include "folders/GroupCommands.h"

#include <QAction>
#include <QWidget>

GroupCommands::GroupCommands(QWidget *window) : QObject(window) {
  actGroups_AddCurToGroups = new QAction(QStringLiteral("&Add to Group..."),
                                         window ? static_cast<QObject *>(window) : this);
  actGroups_AddCurToGroups->setObjectName(QStringLiteral("actGroups_AddCurToGroups"));
  actGroups_AddCurToGroups->setVisible(false);
}
