/*
 * Drives the Groups menu and the commands that write open pages into group files. The constructor
 * creates the four command actions, the drop-down menu and the shell menu that fills it from the
 * groups folder, and connects their signals to the handlers here. When the menu opens, it is
 * pointed at the groups folder the first time, and it is asked to rebuild when the folder has been
 * reported changed. Picking a file in the menu opens its addresses as tabs. Each writing command
 * asks for a file through one shared dialog and then hands the pages' titles and addresses to
 * GroupFile.
 */
#include "app/GroupsController.h"

#include "app/MenuHeight.h"
#include "app/TFrmOrganizeGroups.h"
#include "folders/FileSystemFolder.h"
#include "folders/StripMenuCaption.h"
#include "folders/TGroupsMenu.h"
#include "folders/TSHMenuItem.h"
#include "folders/TShellPopupMenu.h"
#include "tabs/TWBList.h"
#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyle>
#include <QWidget>

GroupsController::GroupsController(TabManager &tabs, QWidget *window,
                                   std::function<bool()> takeMenuStale)
    : QObject(window), m_tabs(tabs), m_window(window), m_takeMenuStale(std::move(takeMenuStale)) {
  actGroups_AddCurToGroups =
      newAction("actGroups_AddCurToGroups", QStringLiteral("&Add to Group..."));
  actGroups_AddAllToGroups =
      newAction("actGroups_AddAllToGroups", QStringLiteral("A&dd All Pages to Group..."));
  actGroups_SaveAllAsGroup =
      newAction("actGroups_SaveAllAsGroup", QStringLiteral("&Save All Pages As Group..."));
  actGroups_OrganizeGroups =
      newAction("actGroups_OrganizeGroups", QStringLiteral("&Organize Groups..."));
  connect(actGroups_OrganizeGroups, &QAction::triggered, this, &GroupsController::OrganizeGroups);
  connect(actGroups_AddCurToGroups, &QAction::triggered, this, &GroupsController::AddCurToGroups);
  connect(actGroups_AddAllToGroups, &QAction::triggered, this, &GroupsController::AddAllToGroups);
  connect(actGroups_SaveAllAsGroup, &QAction::triggered, this, &GroupsController::SaveAllAsGroup);

  // The drop-down that the shell menu fills; its menu action is the entry the menu bar shows.
  pmGroups = new TShellPopupMenu(window);
  pmGroups->setObjectName(QStringLiteral("pmGroups"));
  pmGroups->setTitle(QStringLiteral("&Groups"));
  // The menu's own root: picking it only drops the menu down.
  actGroups_Root = pmGroups->menuAction();
  actGroups_Root->setObjectName(QStringLiteral("actGroups_Root"));

  GroupsMenu1 = new TGroupsMenu(this);
  GroupsMenu1->setObjectName(QStringLiteral("GroupsMenu1"));
  GroupsMenu1->AddToAct = actGroups_AddCurToGroups;
  GroupsMenu1->AddAllToAct = actGroups_AddAllToGroups;
  GroupsMenu1->SaveAsAct = actGroups_SaveAllAsGroup;
  GroupsMenu1->OrganizeAct = actGroups_OrganizeGroups;
  GroupsMenu1->setPopupMenu(pmGroups);
  // Each entry the shell menu adds gets the style's folder or file icon, chosen by the entry's
  // kind; without a window the entry keeps the icon it came with.
  GroupsMenu1->OnAddMenuItem = [this](TSHMenuItem *item, const ShellFolder &, bool &) {
    const QStyle *style = m_window ? m_window->style() : nullptr;
    if (style)
      item->setIcon(style->standardIcon(item->Item.Kind == skFolder ? QStyle::SP_DirIcon
                                                                    : QStyle::SP_FileIcon));
  };
  // The popup signal comes before the menu decides whether to rebuild.
  connect(GroupsMenu1, &TCustomShellMenu::popup, this, &GroupsController::GroupsMenu1Popup);
  connect(GroupsMenu1, &TCustomShellMenu::fileSelected, this,
          [this](QObject *, const TSHItem &item) { GroupsMenu1FileSelected(item); });
}

QAction *GroupsController::newAction(const char *name, const QString &caption) {
  // The action is parented to the window when there is one and to the controller otherwise, so it
  // always has an owner.
  auto *a = new QAction(caption, m_window ? static_cast<QObject *>(m_window) : this);
  a->setObjectName(QString::fromLatin1(name));
  return a;
}

void GroupsController::GroupsMenu1Popup() {
  // The root is set lazily, on the first opening, so the groups folder is first read only when the
  // user opens the menu; later openings keep that root.
  if (!GroupsMenu1->Root())
    GroupsMenu1->SetRoot(std::make_shared<FileSystemFolder>(GroupFile::GroupsFolder()));
  // A true answer asks for one rebuild at this opening; with no callback, the flag is never set
  // here.
  if (m_takeMenuStale && m_takeMenuStale())
    GroupsMenu1->BulidOnceOnPop = true;
  // Only a main window has a menu bar to measure. The height is capped from the bottom-left corner
  // of the menu's entry in the bar, in screen coordinates, which is where the menu drops down.
  if (auto *main = qobject_cast<QMainWindow *>(m_window)) {
    QMenuBar *bar = main->menuBar();
    const QRect r = bar->actionGeometry(pmGroups->menuAction());
    SetMenuMaxHeight(pmGroups, bar->mapToGlobal(r.bottomLeft()));
  }
}

void GroupsController::GroupsMenu1FileSelected(const TSHItem &item) {
  // The file may have gone since the menu was built.
  if (QFileInfo::exists(item.Path))
    OpenGroup(item.Path);
}

void GroupsController::OpenGroup(const QString &path) {
  if (!QFileInfo::exists(path))
    return;
  const QStringList urls = GroupFile::ReadEntries(path);
  // The list opens tab by tab and lets the window breathe in between; the
  // window's closing stops it.
  m_tabs.OpenUrlList(urls, TabManager::ListOrigin::Group);
}

QString GroupsController::chooseFile(const QAction *source, QFileDialog::AcceptMode accept,
                                     QFileDialog::FileMode mode) {
  // The dialog is titled with the command's caption passed through StripMenuCaption, starts in the
  // groups folder and lists every file.
  QFileDialog dialog(m_window, StripMenuCaption(source->text()), GroupFile::GroupsFolder(),
                     QStringLiteral("All Files (*)"));
  dialog.setAcceptMode(accept);
  dialog.setFileMode(mode);
  dialog.setSizeGripEnabled(true);
  // A cancel, or an accept with nothing selected, gives an empty string, and every caller stops on
  // that.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return {};
  return dialog.selectedFiles().constFirst();
}

QList<GroupFile::Entry> GroupsController::pages() const {
  // Walks the tab list in its order and skips null entries and entries without a view, so the
  // result can be shorter than the tab count.
  QList<GroupFile::Entry> out;
  for (const TWBList *page : m_tabs.PageList())
    if (page && page->WebView)
      out.append({page->WebView->Title(), page->WebView->LocationURL()});
  return out;
}

void GroupsController::AddCurToGroups() {
  // The view is taken before the dialog opens, so the page written is the one that was active when
  // the command was given.
  TovWebBrowser *view = m_tabs.CurrentView();
  if (!view)
    return;
  // AnyFile lets the user type the name of a new group as well as pick an existing one.
  const QString file =
      chooseFile(actGroups_AddCurToGroups, QFileDialog::AcceptOpen, QFileDialog::AnyFile);
  // The page may have gone while the dialog was open.
  if (file.isEmpty() || m_tabs.indexOf(view) < 0)
    return;
  GroupFile::AddToGroup(view->Title(), view->LocationURL(), file);
  // A new file of ours is listed at the next opening, whether or not the
  // folder's monitor has seen it yet.
  GroupsMenu1->BulidOnceOnPop = true;
}

void GroupsController::AddAllToGroups() {
  const QString file =
      chooseFile(actGroups_AddAllToGroups, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
  if (file.isEmpty())
    return;
  // The file picked already existed, so the menu's file list is unchanged and no rebuild is asked
  // for.
  GroupFile::AddToGroup(pages(), file);
}

void GroupsController::SaveAllAsGroup() {
  const QString file =
      chooseFile(actGroups_SaveAllAsGroup, QFileDialog::AcceptSave, QFileDialog::AnyFile);
  if (file.isEmpty())
    return;
  GroupFile::SaveGroup(file, pages());
  // The saved file may be new, so the menu is asked to list it at its next opening.
  GroupsMenu1->BulidOnceOnPop = true;
}

void GroupsController::OrganizeGroups() {
  // Only one organizer at a time; m_organize holds it until it closes.
  if (m_organize)
    return;
  const QString file =
      chooseFile(actGroups_OrganizeGroups, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
  // Checked again because the file dialog runs its own event loop, and another call could have
  // opened an organizer meanwhile.
  if (file.isEmpty() || m_organize)
    return;
  // The form gets two callbacks: one opens an address through the tab manager, and the other picks
  // another group file with the same dialog as here.
  m_organize =
      new TFrmOrganizeGroups([this](const QString &url) { m_tabs.OpenUrl(url, true, true); },
                             [this] {
                               return chooseFile(actGroups_OrganizeGroups, QFileDialog::AcceptOpen,
                                                 QFileDialog::ExistingFile);
                             },
                             m_window);
  // The form is deleted when it closes, which clears the QPointer so the next call can open a new
  // one.
  m_organize->setAttribute(Qt::WA_DeleteOnClose);
  m_organize->setFile(file);
  m_organize->exec();
}
