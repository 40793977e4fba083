#pragma once

#include "folders/GroupFile.h"

#include <QFileDialog>
#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QWidget;
class TabManager;
class TFrmOrganizeGroups;
class TGroupsMenu;
class TShellPopupMenu;
struct TSHItem;

// The groups of the main window: the Groups menu over the groups folder and
// the commands that write the open pages into group files.
class GroupsController : public QObject {
  Q_OBJECT
public:
  // `takeMenuStale` answers whether the groups folder changed since it was
  // last asked (the folder monitor's flag); unset, the menu is built once.
  GroupsController(TabManager &tabs, QWidget *window, std::function<bool()> takeMenuStale = {});

  QAction *actGroups_Root = nullptr;
  QAction *actGroups_AddCurToGroups = nullptr;
  QAction *actGroups_AddAllToGroups = nullptr;
  QAction *actGroups_SaveAllAsGroup = nullptr;
  QAction *actGroups_OrganizeGroups = nullptr;
  TShellPopupMenu *pmGroups = nullptr;
  TGroupsMenu *GroupsMenu1 = nullptr;

  // Opens the group's addresses as tabs; a missing file does nothing.
  void OpenGroup(const QString &path);
  void AddCurToGroups();
  void AddAllToGroups();
  void SaveAllAsGroup();
  void OrganizeGroups();

private:
  QAction *newAction(const char *name, const QString &caption);
  void GroupsMenu1Popup();
  void GroupsMenu1FileSelected(const TSHItem &item);
  // A file picked in the groups folder; empty when the user cancels.
  QString chooseFile(const QAction *source, QFileDialog::AcceptMode accept,
                     QFileDialog::FileMode mode);
  QList<GroupFile::Entry> pages() const;

  TabManager &m_tabs;
  QWidget *m_window;
  std::function<bool()> m_takeMenuStale;
  QPointer<TFrmOrganizeGroups> m_organize;
};
