/*
 * Builds the favorites drop-down: the menu is cleared, the base class fills it from the favorites
 * folder, and the two favorite commands and a separator are put in front. Triggering either
 * command emits the matching signal with this menu as sender.
 */
#include "folders/TFavMenu.h"

#include "folders/FileSystemFolder.h"
#include "folders/FolderPaths.h"
#include "folders/TSHMenuItem.h"

TFavMenu::TFavMenu(QObject *parent) : TCustomSysOrderMenu(parent) {}

void TFavMenu::Build() {
  if (!PopupMenu())
    return;
  const QString path = GetFavoritesPath();
  if (!path.isEmpty())
    SetRoot(std::make_shared<FileSystemFolder>(path));
  // Without a favorites folder the menu still offers its commands.
  PopupMenu()->clear();
  TCustomSysOrderMenu::Build();
  QMenu *menu = PopupMenu();
  // Null when the base build added nothing; inserting before null then appends the commands.
  QAction *first = menu->actions().value(0);
  TSHMenuItem *add = commandItem(skCommand, m_addCaption, menu);
  connect(add, &QAction::triggered, this, [this] { emit addFavorite(this); });
  TSHMenuItem *org = commandItem(skCommand, m_orgCaption, menu);
  connect(org, &QAction::triggered, this, [this] { emit organizeFavorite(this); });
  menu->insertActions(first, {add, org, commandItem(skSeparator, QStringLiteral("-"), menu)});
  BulidOnceOnPop = false;
}
