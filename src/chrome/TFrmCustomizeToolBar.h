#pragma once

#include "settings/IniFile.h"

#include <QDialog>
#include <QList>
#include <QTreeWidget>

class QLabel;
class QPushButton;
class QToolButton;
class ToolBarButtons;

// The button rows: checked rows show; dragging a row drops it in another
// row's place (only a row is a place to drop on).
class ButtonList : public QTreeWidget {
  Q_OBJECT
public:
  explicit ButtonList(QWidget *parent);
signals:
  void changed();

protected:
  void dropEvent(QDropEvent *event) override;
  void keyReleaseEvent(QKeyEvent *event) override;
};

// Which buttons the window's customizable bars show, and in which order.
// Every change shows on the bar at once; Close also stores the bars in
// Browser.ini, any other way out keeps them for this run only.
class TFrmCustomizeToolBar : public QDialog {
  Q_OBJECT
public:
  TFrmCustomizeToolBar(const QString &iniPath, QWidget *parent = nullptr);

  // Lists a bar; the first one added is selected.
  void addToolBar(ToolBarButtons *bar);

  QTreeWidget *toolBarList() const;
  QTreeWidget *buttonList() const;

  // The selected button one row up (-1) or down (+1); nothing at the ends.
  void moveSelected(int step);
  void reset();

protected:
  void showEvent(QShowEvent *event) override;

private:
  void updateHeaders();
  void selectToolBar(int row);
  void fillButtons();
  void apply();
  void storeAndClose();

  IniFile m_ini;
  QList<ToolBarButtons *> m_bars;
  ToolBarButtons *m_current = nullptr;
  QTreeWidget *lvToolBars;
  ButtonList *lvButtons;
  QPushButton *btnReset;
  QPushButton *btnClose;
  QWidget *updListView;
  QLabel *lblToolBar;
  QLabel *lblToolBarButtons;
  bool m_filling = false;
};
