#pragma once

#include <QToolBar>

class QMenuBar;
class QToolButton;

// The window's menus as a tool bar band, one drop-down button per menu
// (MainMenuBtn_File, ...), so the menu bar moves, hides and thins out like
// the other bands. The window's own menu bar keeps the menus and their keys
// but takes no room; its Alt+letter opens the menu under this band's button.
class MainMenuBand : public QToolBar {
  Q_OBJECT
public:
  MainMenuBand(QMenuBar *menus, QWidget *parent = nullptr);

  // The button that opens `menu`'s top-level entry, if any.
  QToolButton *buttonFor(const QAction *menuAction) const;

  // The name a menu's button goes by.
  static QString buttonName(const QString &menuName);

private:
  void addMenuButton(QAction *menuAction);
  bool eventFilter(QObject *watched, QEvent *event) override;

  QMenuBar *m_menus;
};
