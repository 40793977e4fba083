/*
 * Builds the links menu anew from the links folder on every build, ending with a separator and an
 * organize command that calls OnCustomize. The default OnCustomize opens the links folder only
 * when it exists as a folder.
 */
#include "folders/TLinksMenu.h"

#include "folders/FileSystemFolder.h"
#include "folders/FolderPaths.h"
#include "folders/ShellOpen.h"
#include "folders/TSHMenuItem.h"

#include <QFileInfo>

TLinksMenu::TLinksMenu(QObject *parent) : TCustomSysOrderMenu(parent) {
  OnCustomize = [] {
    const QString path = GetLinksPath();
    if (QFileInfo(path).isDir())
      ShellOpen(path);
  };
}

void TLinksMenu::Build() {
  if (!PopupMenu())
    return;
  SetRoot(std::make_shared<FileSystemFolder>(GetLinksPath()));
  PopupMenu()->clear();
  TCustomSysOrderMenu::Build();
  QMenu *menu = PopupMenu();
  menu->addAction(commandItem(skSeparator, QStringLiteral("-"), menu));
  TSHMenuItem *organize = commandItem(skCommand, m_customize, menu);
  connect(organize, &QAction::triggered, this, [this] {
    if (OnCustomize)
      OnCustomize();
  });
  menu->addAction(organize);
  BulidOnceOnPop = false;
}
