/*
 * Runs the options dialog. A tree picks one of the stacked pages, and a title panel names the
 * page. The constructor builds every page and fills it from the record, then installs the dialog
 * as event filter on each child so it sees Enter and Escape first. OK copies the pages back into
 * the record, writes the record and the lists to the settings file, and calls the host's applied
 * callback. Every close, OK or Cancel, passes through done, which saves the chooser's custom
 * colours.
 */
#include "options/TFrmOptions.h"

#include "i18n/TovTrans.h"
#include "options/OptionsRules.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The title panel and the chosen tree node share this (0xFFCBBD).
const char *const kTitleColor = "#BDCBFF";
} // namespace

// RadioIndex turns the value into a button position, and only the button at that position is
// checked. A value with no button leaves the whole group clear. Checking a wired button also runs
// its callback.
void TFrmOptions::Radios::set(int value) {
  const int chosen = OptionsRules::RadioIndex(value, tags);
  for (int i = 0; i < buttons.size(); ++i)
    buttons[i]->setChecked(i == chosen);
}

// The last checked button wins; with none checked, -1 goes to RadioValue together with the
// fallback.
int TFrmOptions::Radios::value(int fallback) const {
  int chosen = -1;
  for (int i = 0; i < buttons.size(); ++i)
    if (buttons[i]->isChecked())
      chosen = i;
  return OptionsRules::RadioValue(chosen, tags, fallback);
}

// Each lambda holds this Radios' address, so the group must stay in place while its buttons live.
// A button turned off does nothing. A button turned on clears the others and reports its tag.
void TFrmOptions::Radios::wire(QObject *context, std::function<void(int)> chosen) {
  for (int i = 0; i < buttons.size(); ++i)
    QObject::connect(buttons[i], &QRadioButton::toggled, context, [this, i, chosen](bool on) {
      if (!on)
        return;
      for (int j = 0; j < buttons.size(); ++j)
        if (j != i)
          buttons[j]->setChecked(false);
      if (chosen)
        chosen(tags[i]);
    });
}

TFrmOptions::TFrmOptions(TovOptions &options, Host host, QWidget *parent)
    : QDialog(parent), m_options(options), m_host(std::move(host)) {
  setObjectName(QStringLiteral("FrmOptions"));
  setWindowTitle(QStringLiteral("Options"));
  setFont(QApplication::font("QMenu"));
  buildFrame();
  loadPages();
  TranslateOnCreate(this);
  // Key preview: the dialog sees Enter and Escape before its controls do.
  for (QWidget *w : findChildren<QWidget *>())
    w->installEventFilter(this);
}

void TFrmOptions::buildFrame() {
  tvSelect = new QTreeWidget(this);
  tvSelect->setObjectName(QStringLiteral("tvSelect"));
  tvSelect->setHeaderHidden(true);
  tvSelect->setItemsExpandable(false);
  tvSelect->setRootIsDecorated(false);
  tvSelect->setFixedWidth(170);
  tvSelect->setStyleSheet(
      QStringLiteral("QTreeView::item:selected, QTreeView::item:hover { background: %1; }")
          .arg(QLatin1String(kTitleColor)));
  // A child node goes under the last top-level node listed before it. Each node stores its
  // position in Pages(); showPage and selectPage use that position as the index into
  // OptionPageNames.
  QTreeWidgetItem *tabsNode = nullptr;
  int index = 0;
  for (const OptionsRules::PageName &p : OptionsRules::Pages()) {
    QTreeWidgetItem *node = p.child ? new QTreeWidgetItem(tabsNode) : new QTreeWidgetItem(tvSelect);
    node->setText(0, QString::fromLatin1(p.text));
    node->setData(0, Qt::UserRole, index++);
    if (!p.child)
      tabsNode = node;
  }
  tvSelect->expandAll();
  // Nodes never collapse.
  connect(tvSelect, &QTreeWidget::itemCollapsed, tvSelect,
          [](QTreeWidgetItem *node) { node->setExpanded(true); });
  connect(tvSelect, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem *node) { showPage(node); });

  pnlTitle = new QLabel(this);
  pnlTitle->setObjectName(QStringLiteral("pnlTitle"));
  QFont bold = font();
  bold.setBold(true);
  pnlTitle->setFont(bold);
  pnlTitle->setStyleSheet(QStringLiteral("background: %1; color: black; padding: 4px;")
                              .arg(QLatin1String(kTitleColor)));

  pgcOptions = new QStackedWidget(this);
  pgcOptions->setObjectName(QStringLiteral("pgcOptions"));
  // The order here does not decide which page a node shows, because showPage matches the
  // identifier against each page's window title.
  for (QWidget *page :
       {buildStartupPage(), buildClosePage(), buildFullScreenPage(), buildTabsPage(),
        buildTabsGeneralPage(), buildNewTabsPage(), buildTabColorsPage(), buildSlideShowPage(),
        buildGeneralPage(), buildDomainPage(), buildConfirmPage(), buildWebProxyPage(),
        buildPopupFilterPage()})
    pgcOptions->addWidget(page);
  // No page until a node is chosen.
  pgcOptions->addWidget(new QWidget);
  // The blank page is current at first, so currentPageId is empty until a node is chosen.
  pgcOptions->setCurrentIndex(pgcOptions->count() - 1);

  btnOk = new QPushButton(QStringLiteral("OK"), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  for (QPushButton *b : {btnOk, btnCancel})
    b->setAutoDefault(true);
  connect(btnOk, &QPushButton::clicked, this, &TFrmOptions::btnOkClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto *right = new QVBoxLayout;
  right->addWidget(pnlTitle);
  right->addWidget(pgcOptions, 1);
  auto *top = new QHBoxLayout;
  top->addWidget(tvSelect);
  top->addLayout(right, 1);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  auto *all = new QVBoxLayout(this);
  all->addLayout(top, 1);
  all->addLayout(buttons);
  resize(620, 440);
}

void TFrmOptions::showPage(QTreeWidgetItem *node) {
  if (!node)
    return;
  // If no page title matches, the previous page stays shown while the title panel still takes the
  // node's text.
  const QString id = OptionsRules::OptionPageNames().value(node->data(0, Qt::UserRole).toInt());
  for (int i = 0; i < pgcOptions->count(); ++i)
    if (pgcOptions->widget(i)->windowTitle() == id)
      pgcOptions->setCurrentIndex(i);
  pnlTitle->setText(node->text(0));
}

bool TFrmOptions::selectPage(const QString &pageId) {
  const int index = int(OptionsRules::OptionPageNames().indexOf(pageId));
  if (index < 0)
    return false;
  // setCurrentItem fires currentItemChanged, which calls showPage, so a match here also switches
  // the page and the title.
  for (QTreeWidgetItemIterator it(tvSelect); *it; ++it)
    if ((*it)->data(0, Qt::UserRole).toInt() == index) {
      tvSelect->setCurrentItem(*it);
      return true;
    }
  return false;
}

QString TFrmOptions::currentPageId() const {
  return pgcOptions->currentWidget()->windowTitle();
}

void TFrmOptions::loadPages() {
  loadGeneralPages();
  loadTabPages();
  loadTabColors();
  loadLists();
  loadCustomColors();
}

void TFrmOptions::storePages() {
  storeGeneralPages();
  storeTabPages();
  storeTabColors();
  m_options.SmartPopupFilter_Enable = cbSmartPopupFilter->isChecked();
  m_options.PopupFilter_DisPopWhenClose = cbPopupFilter_DisPopWhenClose->isChecked();
  m_options.PopupFilter_Enable = cbPopupFilter_Enable->isChecked();
}

void TFrmOptions::btnOkClick() {
  // Each host callback may be empty and is checked before it is called.
  if (m_host.isFullScreen && m_host.isFullScreen() && m_host.leaveFullScreen)
    m_host.leaveFullScreen();
  try {
    storePages();
  } catch (...) {
    // What was copied stays; the rest keeps its old value.
  }
  // The file is written even when storePages threw, with whatever the record holds at that point.
  IniFile ini(IniPath());
  SaveSettings(m_options, ini);
  writeLists(ini);
  ini.save();
  if (m_host.applied)
    m_host.applied();
  // accept goes through done, which saves the custom colours.
  accept();
}

void TFrmOptions::done(int result) {
  // The custom colours outlive a Cancel: they belong to the chooser, not
  // to the settings.
  saveCustomColors();
  QDialog::done(result);
}

// Returns true when the dialog took the key; false lets the key go on to the control and its
// parents.
bool TFrmOptions::handleKey(QWidget *focus, int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape)
    return false;
  // Edits and buttons keep their own Enter and Escape.
  if (qobject_cast<QLineEdit *>(focus) || qobject_cast<QAbstractSpinBox *>(focus) ||
      qobject_cast<QPushButton *>(focus) || qobject_cast<QToolButton *>(focus))
    return false;
  if (key == Qt::Key_Escape)
    reject();
  else
    btnOkClick();
  return true;
}

// The constructor installs this filter on each child; returning true stops the key before the
// control sees it.
bool TFrmOptions::eventFilter(QObject *watched, QEvent *event) {
  // Only the first delivery, to the control with the focus: what it leaves
  // travels up through its parents and ends in keyPressEvent.
  if (event->type() == QEvent::KeyPress && watched == QApplication::focusWidget() &&
      handleKey(static_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event)->key()))
    return true;
  return QDialog::eventFilter(watched, event);
}

void TFrmOptions::keyPressEvent(QKeyEvent *event) {
  const int key = event->key();
  if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
    // What reaches the dialog itself was left over by an edit or a button
    // (theirs to keep) or had no control to go to.
    QWidget *focus = focusWidget();
    if (!focus || focus == this)
      handleKey(this, key);
    // Returning without calling QDialog::keyPressEvent stops its default handling, which closes on
    // Escape, from acting on keys a control left over.
    return;
  }
  QDialog::keyPressEvent(event);
}
