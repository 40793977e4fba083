#include "chrome/MainMenuBand.h"

#include <QAction>
#include <QActionEvent>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcutEvent>
#include <QToolButton>

QString MainMenuBand::buttonName(const QString &menuName) {
  static const QHash<QString, QString> names{
      {QStringLiteral("pmFile"), QStringLiteral("File")},
      {QStringLiteral("pmEdit"), QStringLiteral("Edit")},
      {QStringLiteral("pmView"), QStringLiteral("View")},
      {QStringLiteral("pmFavorites"), QStringLiteral("Favorites")},
      {QStringLiteral("pmHistory"), QStringLiteral("History")},
      {QStringLiteral("pmGroups"), QStringLiteral("ShotCut")},
      {QStringLiteral("pmOptions"), QStringLiteral("Option")},
      {QStringLiteral("pmTools"), QStringLiteral("Tool")},
      {QStringLiteral("pmTool"), QStringLiteral("Tool")},
      {QStringLiteral("pmTabs"), QStringLiteral("Window")},
      {QStringLiteral("pmHelp"), QStringLiteral("Help")},
  };
  QString tail = names.value(menuName);
  if (tail.isEmpty())
    tail = menuName.startsWith(QLatin1String("pm")) ? menuName.mid(2) : menuName;
  return QStringLiteral("MainMenuBtn_") + tail;
}

MainMenuBand::MainMenuBand(QMenuBar *menus, QWidget *parent)
    : QToolBar(QStringLiteral("Main Menu"), parent), m_menus(menus) {
  setObjectName(QStringLiteral("tlbMainMenu"));
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  // A menu title, not a drop-down: no arrow beside it.
  setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
  for (QAction *top : menus->actions())
    addMenuButton(top);
  // The menu bar keeps the menus, so their keys and their owners stay as
  // they were; it only gives up its room to the band.
  menus->setMaximumHeight(0);
  menus->installEventFilter(this);
}

void MainMenuBand::addMenuButton(QAction *top) {
  QMenu *menu = top->menu();
  if (!menu || buttonFor(top))
    return;
  auto *b = new QToolButton(this);
  b->setObjectName(buttonName(menu->objectName()));
  b->setAutoRaise(true);
  b->setFocusPolicy(Qt::NoFocus);
  b->setPopupMode(QToolButton::InstantPopup);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  b->setMenu(menu);
  b->setProperty("kovraMenuAction", QVariant::fromValue<QObject *>(top));
  // The caption follows the menu's title (a language file renames it);
  // its letter is the menu bar's to answer, below.
  const auto follow = [b, top] {
    b->setText(top->text());
    b->setShortcut(QKeySequence());
    b->setEnabled(top->isEnabled());
  };
  follow();
  connect(top, &QAction::changed, b, follow);
  addWidget(b);
}

QToolButton *MainMenuBand::buttonFor(const QAction *menuAction) const {
  for (QToolButton *b : findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly))
    if (b->property("kovraMenuAction").value<QObject *>() == menuAction)
      return b;
  return nullptr;
}

bool MainMenuBand::eventFilter(QObject *watched, QEvent *event) {
  if (watched != m_menus)
    return false;
  // A menu added to the window later gets its button too, at the end.
  if (event->type() == QEvent::ActionAdded) {
    addMenuButton(static_cast<QActionEvent *>(event)->action());
    return false;
  }
  if (event->type() != QEvent::Shortcut)
    return false;
  // Alt+letter: the menu opens under its button when the band shows it.
  const auto *shortcut = static_cast<QShortcutEvent *>(event);
  for (QAction *top : m_menus->actions()) {
    if (QKeySequence::mnemonic(top->text()) != shortcut->key())
      continue;
    QToolButton *b = buttonFor(top);
    if (b && b->isVisible() && b->isEnabled())
      b->showMenu();
    return true;
  }
  return false;
}
