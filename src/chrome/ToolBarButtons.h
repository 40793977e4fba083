#pragma once

#include "chrome/ToolBarLayout.h"

#include <QIcon>
#include <QObject>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;

// The buttons of a customizable tool bar as a list the user can reorder and
// thin out. Every button keeps its own widget for the life of the bar, so
// rearranging keeps its name, drop-down menu and look. The bar's chevron
// lists exactly the buttons that do not fit, in bar order; a button with a
// drop-down menu appears there as that menu.
class ToolBarButtons : public QObject {
  Q_OBJECT
public:
  // Takes over the buttons the bar holds now, in their order.
  explicit ToolBarButtons(QToolBar *bar);

  QToolBar *bar() const { return m_bar; }
  // The bar's caption as the customize dialog shows it.
  QString caption() const;

  ToolBarLayout::Buttons buttons() const;
  // Order and visibility as given; the bar then lays its buttons out anew.
  void apply(const ToolBarLayout::Buttons &buttons);
  void rememberDefaults();

  // Row text and image for the button list of the customize dialog: "_____"
  // for a separator, else the caption without its '&'.
  QString rowText(int i) const;
  QIcon rowIcon(int i) const;

  // The buttons that do not fit the bar's width, in bar order.
  QList<QToolButton *> cutOff() const;
  // Fills the chevron's menu with the cut-off buttons.
  void fillChevron(QMenu *menu) const;

private:
  struct Entry {
    QString name;
    QAction *slot = nullptr;       // what the bar holds
    QToolButton *button = nullptr; // null for a separator
    int tag = -1;
  };
  bool eventFilter(QObject *watched, QEvent *event) override;
  void hookChevron();

  QToolBar *m_bar;
  QVector<Entry> m_entries;
};
