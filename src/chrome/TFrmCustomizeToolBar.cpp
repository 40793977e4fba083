/*
 * A dialog that edits tool bar buttons. The left list holds the bars given to addToolBar, and the
 * right list holds the chosen bar's buttons, each with a check for shown and a place in the order.
 * Picking a bar fills the right list; every check, drag, arrow step or Space press rebuilds the
 * names and checks in row order and applies them to that bar at once. Reset runs the bar's list
 * through ToolBarLayout::ResetButtons and applies the result. Close reads the ini file again,
 * writes every added bar's buttons into it under the tool bar's object name, saves it and accepts.
 */
#include "chrome/TFrmCustomizeToolBar.h"

#include "chrome/ToolBarButtons.h"

#include <QApplication>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

ButtonList::ButtonList(QWidget *parent) : QTreeWidget(parent) {}

void ButtonList::dropEvent(QDropEvent *event) {
  // Drops are taken only from within this list, so the row being moved is the current one.
  QTreeWidgetItem *target = itemAt(event->position().toPoint());
  QTreeWidgetItem *moving = currentItem();
  // Only a row is a place to drop on.
  if (!target || !moving || target == moving) {
    event->ignore();
    return;
  }
  // The target's place is read before the moving row is taken out. Moving row 1 onto row 4 inserts
  // it at 4, just below the target; moving row 4 onto row 1 inserts it at 1, just above.
  const int to = indexOfTopLevelItem(target);
  takeTopLevelItem(indexOfTopLevelItem(moving));
  insertTopLevelItem(to, moving);
  setCurrentItem(moving);
  // The row is already moved here; reporting no drop action keeps Qt from moving or removing it a
  // second time.
  event->setDropAction(Qt::IgnoreAction);
  event->accept();
  emit changed();
}

void ButtonList::keyReleaseEvent(QKeyEvent *event) {
  QTreeWidget::keyReleaseEvent(event);
  // The base handler toggles the current row's check on Space; changed then applies it.
  if (event->key() == Qt::Key_Space && currentItem())
    emit changed();
}

TFrmCustomizeToolBar::TFrmCustomizeToolBar(const QString &iniPath, QWidget *parent)
    : QDialog(parent), m_ini(iniPath) {
  setObjectName(QStringLiteral("FrmCustomizeToolBar"));
  setWindowTitle(QStringLiteral("Customize ToolBar"));
  // The dialog uses the menus' font.
  setFont(QApplication::font("QMenu"));

  // Hidden: their captions head the two lists, so a language file reaches
  // them by name.
  lblToolBar = new QLabel(QStringLiteral("ToolBar"), this);
  lblToolBar->setObjectName(QStringLiteral("lblToolBar"));
  lblToolBar->hide();
  lblToolBarButtons = new QLabel(QStringLiteral("ToolBar Buttons"), this);
  lblToolBarButtons->setObjectName(QStringLiteral("lblToolBarButtons"));
  lblToolBarButtons->hide();

  lvToolBars = new QTreeWidget(this);
  lvToolBars->setObjectName(QStringLiteral("lvToolBars"));
  lvToolBars->setRootIsDecorated(false);
  lvToolBars->setColumnCount(1);
  lvToolBars->setFixedWidth(141 + 4);
  lvButtons = new ButtonList(this);
  lvButtons->setObjectName(QStringLiteral("lvButtons"));
  lvButtons->setRootIsDecorated(false);
  lvButtons->setColumnCount(1);
  lvButtons->setMinimumWidth(220 + 4);
  // Rows can be dragged only within this list; ButtonList's dropEvent does the move.
  lvButtons->setDragDropMode(QAbstractItemView::InternalMove);
  lvButtons->setDragEnabled(true);
  lvButtons->setAcceptDrops(true);
  lvButtons->setDropIndicatorShown(true);
  for (QTreeWidget *list : {lvToolBars, static_cast<QTreeWidget *>(lvButtons)}) {
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  }
  updateHeaders();

  updListView = new QWidget(this);
  updListView->setObjectName(QStringLiteral("updListView"));
  auto *arrows = new QVBoxLayout(updListView);
  arrows->setContentsMargins(0, 0, 0, 0);
  arrows->setSpacing(0);
  for (const auto &[name, arrow, step] :
       {std::tuple{"updListView_Up", Qt::UpArrow, -1}, {"updListView_Down", Qt::DownArrow, 1}}) {
    auto *b = new QToolButton(updListView);
    b->setObjectName(QString::fromLatin1(name));
    b->setArrowType(arrow);
    b->setAccessibleName(QString::fromLatin1(name));
    // Holding an arrow keeps stepping the row.
    b->setAutoRepeat(true);
    // A structured binding is captured through an init-capture.
    connect(b, &QToolButton::clicked, this, [this, s = step] { moveSelected(s); });
    arrows->addWidget(b);
  }
  // Enabled once a button row becomes current.
  updListView->setEnabled(false);

  btnReset = new QPushButton(QStringLiteral("R&eset"), this);
  btnReset->setObjectName(QStringLiteral("btnReset"));
  btnClose = new QPushButton(QStringLiteral("&Close"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  btnClose->setDefault(true);

  auto *buttons = new QVBoxLayout;
  buttons->addWidget(btnClose);
  buttons->addWidget(btnReset);
  buttons->addStretch();
  buttons->addWidget(updListView, 0, Qt::AlignLeft);
  auto *top = new QHBoxLayout(this);
  top->addWidget(lvToolBars);
  top->addWidget(lvButtons, 1);
  top->addLayout(buttons);
  resize(560, 320);

  connect(lvToolBars, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
    if (item)
      selectToolBar(lvToolBars->indexOfTopLevelItem(item));
  });
  connect(lvButtons, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem *item) { updListView->setEnabled(item != nullptr); });
  // fillButtons raises this for every row it adds; m_filling keeps those rows from being applied.
  connect(lvButtons, &QTreeWidget::itemChanged, this, [this] {
    if (!m_filling)
      apply();
  });
  connect(lvButtons, &ButtonList::changed, this, &TFrmCustomizeToolBar::apply);
  connect(btnReset, &QPushButton::clicked, this, &TFrmCustomizeToolBar::reset);
  connect(btnClose, &QPushButton::clicked, this, &TFrmCustomizeToolBar::storeAndClose);
}

void TFrmCustomizeToolBar::updateHeaders() {
  lvToolBars->setHeaderLabels({lblToolBar->text()});
  lvButtons->setHeaderLabels({lblToolBarButtons->text()});
}

void TFrmCustomizeToolBar::showEvent(QShowEvent *event) {
  // A language file may have renamed the labels since they were made.
  updateHeaders();
  QDialog::showEvent(event);
}

QTreeWidget *TFrmCustomizeToolBar::toolBarList() const {
  return lvToolBars;
}

QTreeWidget *TFrmCustomizeToolBar::buttonList() const {
  return lvButtons;
}

void TFrmCustomizeToolBar::addToolBar(ToolBarButtons *bar) {
  m_bars << bar;
  new QTreeWidgetItem(lvToolBars, QStringList{bar->caption()});
  // The first bar added becomes current, and the signal at 968 then fills the button list.
  if (m_bars.size() == 1)
    lvToolBars->setCurrentItem(lvToolBars->topLevelItem(0));
}

void TFrmCustomizeToolBar::selectToolBar(int row) {
  // A row outside m_bars gives a null bar, and the button list is left empty.
  m_current = m_bars.value(row);
  fillButtons();
}

void TFrmCustomizeToolBar::fillButtons() {
  m_filling = true;
  lvButtons->clear();
  if (m_current) {
    const ToolBarLayout::Buttons list = m_current->buttons();
    for (int i = 0; i < list.size(); ++i) {
      auto *item = new QTreeWidgetItem(lvButtons, QStringList{m_current->rowText(i)});
      item->setIcon(0, m_current->rowIcon(i));
      // The button's name rides on the row; apply reads it back from here.
      item->setData(0, Qt::UserRole, list[i].name);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
                     Qt::ItemIsDragEnabled);
      item->setCheckState(0, list[i].visible ? Qt::Checked : Qt::Unchecked);
    }
    // Making the first row current enables the arrows.
    lvButtons->setCurrentItem(lvButtons->topLevelItem(0));
  }
  m_filling = false;
}

void TFrmCustomizeToolBar::apply() {
  if (!m_current)
    return;
  ToolBarLayout::Buttons list;
  // Row order is the new button order; a checked row is a shown button.
  for (int p = 0; p < lvButtons->topLevelItemCount(); ++p) {
    const QTreeWidgetItem *item = lvButtons->topLevelItem(p);
    ToolBarLayout::Button b;
    b.name = item->data(0, Qt::UserRole).toString();
    b.visible = item->checkState(0) == Qt::Checked;
    list << b;
  }
  // The window stops repainting while the bar rebuilds, so the change shows only once.
  QWidget *window = parentWidget() ? parentWidget()->window() : nullptr;
  if (window)
    window->setUpdatesEnabled(false);
  m_current->apply(list);
  if (window)
    window->setUpdatesEnabled(true);
}

void TFrmCustomizeToolBar::moveSelected(int step) {
  QTreeWidgetItem *item = lvButtons->currentItem();
  if (!item)
    return;
  const int from = lvButtons->indexOfTopLevelItem(item);
  const int to = from + step;
  // A step past either end is ignored.
  if (to < 0 || to >= lvButtons->topLevelItemCount())
    return;
  // Taking and reinserting the row must not apply a half-done move; apply runs once afterwards.
  m_filling = true;
  lvButtons->takeTopLevelItem(from);
  lvButtons->insertTopLevelItem(to, item);
  m_filling = false;
  lvButtons->setCurrentItem(item);
  lvButtons->scrollToItem(item);
  lvButtons->setFocus();
  apply();
}

void TFrmCustomizeToolBar::reset() {
  if (!m_current)
    return;
  ToolBarLayout::Buttons list = m_current->buttons();
  ToolBarLayout::ResetButtons(list);
  m_current->apply(list);
  // Refilled from the bar, so the list shows the reset order and checks.
  fillButtons();
  lvButtons->setFocus();
}

void TFrmCustomizeToolBar::storeAndClose() {
  // Read again: the window may have written other keys while the dialog
  // was open, and those must survive this write.
  m_ini = IniFile(m_ini.path());
  for (ToolBarButtons *bar : std::as_const(m_bars))
    ToolBarLayout::SaveToolBarButtons(m_ini, bar->bar()->objectName(), bar->buttons());
  m_ini.save();
  // Saved before the dialog closes with an accepted result.
  accept();
}
