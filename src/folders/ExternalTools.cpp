/*
 * Builds the external tools menu and its tool bar button and carries out their commands. The
 * constructor makes the add and organize actions, the popup menu and a TShellMenu that fills it;
 * on each popup signal the shell menu gets a new root over the tools folder with BulidOnceOnPop
 * set, after each build the two commands and a separator go above the tools, and a picked file
 * goes to ExternalToolLaunch::Run. Add writes a new desktop entry from the dialog's answers, and
 * Organize opens the tools folder on the desktop.
 */
#include "folders/ExternalTools.h"

#include "folders/ExternalToolLaunch.h"
#include "folders/FileSystemFolder.h"
#include "folders/TFrmAddExtTool.h"
#include "folders/TShellMenu.h"
#include "folders/TShellPopupMenu.h"
#include "i18n/Messages.h"

#include <QAction>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

ExternalTools::ExternalTools(QWidget *window,
                             std::function<void(QMenu *menu, int maxHeight)> setMenuMaxHeight)
    : QObject(window), m_setMenuMaxHeight(std::move(setMenuMaxHeight)), m_window(window) {
  actOther_ExternalTools_Add = new QAction(QStringLiteral("Add External Tools..."), window);
  actOther_ExternalTools_Add->setObjectName(QStringLiteral("actOther_ExternalTools_Add"));
  connect(actOther_ExternalTools_Add, &QAction::triggered, this, &ExternalTools::Add);
  actOther_ExternalTools_Organize = new QAction(QStringLiteral("Organize Tools..."), window);
  actOther_ExternalTools_Organize->setObjectName(QStringLiteral("actOther_ExternalTools_Organize"));
  connect(actOther_ExternalTools_Organize, &QAction::triggered, this, &ExternalTools::Organize);

  m_menu = new TShellPopupMenu(window);
  m_menu->setObjectName(QStringLiteral("pmExtTools"));
  m_menu->setTitle(QStringLiteral("External Tools"));
  m_menu->setToolTipsVisible(true);
  m_menu->menuAction()->setObjectName(QStringLiteral("pmiTools_ExternalTools"));
  actOther_ExternalTools = new QAction(QStringLiteral("External Tools"), window);
  actOther_ExternalTools->setObjectName(QStringLiteral("actOther_ExternalTools"));
  actOther_ExternalTools->setToolTip(QStringLiteral("Add External Tools..."));
  actOther_ExternalTools->setIcon(QIcon::fromTheme(QStringLiteral("applications-utilities")));
  // The main action's own click adds a tool, just as the add command does.
  connect(actOther_ExternalTools, &QAction::triggered, this, &ExternalTools::Add);

  shmExtTools = new TShellMenu(this);
  shmExtTools->setObjectName(QStringLiteral("shmExtTools"));
  shmExtTools->setSysImg(true);
  shmExtTools->setMaxWidth(40);
  shmExtTools->setShowOpenAll(false);
  shmExtTools->setEmptyCaption(QStringLiteral("( Empty )"));
  connect(shmExtTools, &TCustomShellMenu::popup, this, &ExternalTools::popup);
  connect(shmExtTools, &TCustomShellMenu::built, this, &ExternalTools::built);
  connect(shmExtTools, &TCustomShellMenu::fileSelected, this, &ExternalTools::toolSelected);
  shmExtTools->setPopupMenu(m_menu);
}

QMenu *ExternalTools::pmExtTools() const {
  return m_menu;
}

void ExternalTools::addToToolBar(QToolBar *bar) {
  bar->addAction(actOther_ExternalTools);
  // When the bar's widget for the action is no QToolButton, the action stays on the bar without
  // the drop-down menu.
  auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(actOther_ExternalTools));
  if (!button)
    return;
  button->setObjectName(QStringLiteral("ToolBtn_ExtTools"));
  button->setMenu(m_menu);
  button->setPopupMode(QToolButton::MenuButtonPopup);
}

void ExternalTools::popup() {
  if (m_setMenuMaxHeight) {
    // The menu is kept 70 pixels short of the screen: a screen 1080 high gives 1010.
    const QScreen *screen = m_window ? m_window->screen() : QGuiApplication::primaryScreen();
    if (screen)
      m_setMenuMaxHeight(m_menu, screen->geometry().height() - 70);
  }
  // The folder may have changed since the last opening, and its path follows
  // the profile of the moment.
  shmExtTools->SetRoot(std::make_shared<FileSystemFolder>(ExternalToolLaunch::ToolsFolder()));
  shmExtTools->BulidOnceOnPop = true;
}

void ExternalTools::built() {
  // value(0) is null on an empty menu, and inserting before null appends, so the commands show
  // even when the folder holds no tool.
  QAction *first = m_menu->actions().value(0);
  m_menu->insertAction(first, actOther_ExternalTools_Add);
  m_menu->insertAction(first, actOther_ExternalTools_Organize);
  m_menu->insertSeparator(first);
}

// A failure shows Run's message; a tool started shows nothing.
void ExternalTools::toolSelected(QObject *, const TSHItem &item) {
  QString error;
  if (!ExternalToolLaunch::Run(item.Path, error))
    QMessageBox::warning(m_window, QStringLiteral("Kovra Browser"), error);
}

void ExternalTools::Add() {
  TFrmAddExtTool dialog(m_window);
  if (dialog.exec() != QDialog::Accepted)
    return;
  const QString written = ExternalToolLaunch::AddTool(
      ExternalToolLaunch::ToolsFolder(), dialog.name(), dialog.command(), dialog.icon());
  // The new tool needs no refresh here: the menu is rebuilt from the folder at its next opening.
  if (written.isEmpty())
    QMessageBox::warning(
        m_window, QStringLiteral("Kovra Browser"),
        Messages::text("KOV_ToolNotWritten").arg(ExternalToolLaunch::ToolsFolder()));
}

void ExternalTools::Organize() {
  // The folder is made if missing before it is opened; a failure to open it is ignored.
  QDesktopServices::openUrl(QUrl::fromLocalFile(ExternalToolLaunch::ToolsFolder()));
}
