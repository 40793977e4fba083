/*
 * Maps action and button object names to pictures in an SVG resource and assigns them to a
 * window's widgets. table lists the pairs. icon checks for one picture and defers its loading
 * through IconOnFirstUse. apply builds a name-to-icon hash once, then walks the window's actions
 * and buttons. The resource must be initialised before any path is checked, which icon does on
 * every call.
 */
#include "chrome/ActionIcons.h"

#include "chrome/IconOnFirstUse.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QHash>
#include <QWidget>

// The resource lives in a static library: named here so the linker keeps it.
static void initResource() {
  Q_INIT_RESOURCE(ActionIcons);
}

const QList<ActionIcons::Entry> &ActionIcons::table() {
  // Several commands share a picture, such as refresh and stop for the current and for all pages.
  // Each object name should appear only once, because QHash::insert in apply lets a later
  // duplicate replace an earlier one.
  static const QList<Entry> entries = {
      // File
      {"actFile_New", "tab-new"},
      {"actFile_New_BlankPage", "document-new"},
      {"actFile_OpenFile", "document-open"},
      {"actFile_OpenLink", "insert-link"},
      {"actFile_SaveAs", "document-save-as"},
      {"actFile_QuickSave", "document-save"},
      {"actFile_PageSetup", "document-page-setup"},
      {"actFile_Print", "document-print"},
      {"actFile_PrintPreview", "document-print-preview"},
      {"actFile_Properties", "document-properties"},
      {"actFile_Offline", "network-offline"},
      {"actFile_CloseCurPage", "window-close"},
      // Edit
      {"actEdit_UnDoClose", "edit-undo"},
      {"pmiEdit_Cut", "edit-cut"},
      {"pmiEdit_Copy", "edit-copy"},
      {"pmiEdit_Paste", "edit-paste"},
      {"pmiEdit_SelectAll", "edit-select-all"},
      {"pmiEdit_Find", "edit-find"},
      // View and the page
      {"actView_GoTo_Back", "go-previous"},
      {"actView_GoTo_Forward", "go-next"},
      {"actView_GoTo_Home", "go-home"},
      {"actView_RefreshCurrent", "view-refresh"},
      {"actView_RefreshAll", "view-refresh"},
      {"actView_StopCurrent", "process-stop"},
      {"actView_StopAll", "process-stop"},
      {"actView_FullScreen", "view-fullscreen"},
      // Favorites, groups, options, tools
      {"actFavorites_Add", "bookmark-new"},
      {"actFavorites_Organize", "user-bookmarks"},
      {"actGroups_AddCurToGroups", "list-add"},
      {"actOptions_MyOptions", "preferences-system"},
      {"actTools_Downloads", "folder-download"},
      {"actTools_AddToFilter", "changes-prevent"},
      {"actOther_ExternalTools", "system-run"},
      // Help
      {"actHelp_HelpTopics", "help-contents"},
      {"actHelp_HomePage", "web-browser"},
      {"actHelp_Feedback", "mail-send"},
      {"actHelp_TellaFriend", "mail-message-new"},
      {"actHelp_About", "help-about"},
      // Buttons of their own
      {"tlbUrlBox_Go", "go-jump"},
      {"sbFirstTab", "go-first"},
      {"sbLastTab", "go-last"},
  };
  return entries;
}

QIcon ActionIcons::icon(const char *name) {
  initResource();
  // For example, "go-home" becomes :/icons/go-home.svg.
  const QString path = QStringLiteral(":/icons/%1.svg").arg(QString::fromLatin1(name));
  // Most pictures belong to items of menus that stay closed at start-up.
  return QFile::exists(path) ? IconOnFirstUse([path] { return QIcon(path); }) : QIcon();
}

void ActionIcons::apply(QWidget *window) {
  // One walk of the window's objects, not one per picture.
  QHash<QString, QIcon> byObject;
  // An icon is made for every table entry up front, including names this window does not have.
  for (const Entry &e : table())
    byObject.insert(QString::fromLatin1(e.object), icon(e.icon));
  // findChildren searches the whole tree, so nested menus and tool bars are covered. Matching is
  // by exact object name, and objects without an entry keep their current icon.
  for (QAction *a : window->findChildren<QAction *>())
    if (const auto it = byObject.constFind(a->objectName()); it != byObject.cend())
      a->setIcon(*it);
  for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
    if (const auto it = byObject.constFind(b->objectName()); it != byObject.cend())
      b->setIcon(*it);
}
