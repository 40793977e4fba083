#pragma once

#include <QToolBar>
#include <QToolButton>

class QMenu;

// The main menu drawn as a tool bar, so it is a band the user can move, hide
// and lock with the others. One button per menu; the button's action is the
// menu's own, so the menu's keys work wherever the menu shows. A menu
// letter opens its menu only together with Alt.
class TovMenuBar : public QToolBar {
  Q_OBJECT
  Q_PROPERTY(bool XPStyle READ XPStyle WRITE setXPStyle)
public:
  explicit TovMenuBar(QWidget *parent = nullptr);

  // The buttons of the main window's menus, by the menus' object names, in
  // the bar's order: { button, menu }.
  struct Entry {
    const char *button;
    const char *menu;
  };
  static const QList<Entry> &mainMenus();

  // Adds a button named `buttonName` that drops `menu` down.
  QToolButton *addMenuButton(const QString &buttonName, QMenu *menu);
  // The main menu's buttons for the menus found under `window`; menus that
  // do not exist are left out.
  void addMainMenus(QWidget *window);

  bool XPStyle() const { return m_xpStyle; }
  void setXPStyle(bool on);
  // On while one of the buttons shows its menu.
  bool isTracking() const { return m_tracking; }

private:
  bool m_xpStyle = true;
  bool m_tracking = false;
};

// A button of the menu bar: highlighted as a menu bar item while hot, down
// or showing its menu.
class TovMenuBarButton : public QToolButton {
  Q_OBJECT
public:
  TovMenuBarButton(TovMenuBar *bar, QMenu *menu);
  bool menuShown() const;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  TovMenuBar *m_bar;
  QMenu *m_menu;
};
