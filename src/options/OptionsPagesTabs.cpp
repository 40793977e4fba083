// The "Browser Tabs" pages: the tab strip's clicks and scroll buttons, its
// position and hints, where new tabs open, and the slide show.
#include "options/TFrmOptions.h"

#include "options/OptionsRules.h"
#include "options/OptionsWidgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

using namespace OptionsWidgets;

// Builds the "Browser Tabs" page: three close-on boxes, the scroll button box with its two mode
// buttons, and the title length limit. loadTabPages fills it and storeTabPages reads it back.
QWidget *TFrmOptions::buildTabsPage() {
  QBoxLayout *column = nullptr;
  QWidget *p = page("tbsTabs", "tvNode_Tabs", &column);
  QGroupBox *close = group(column, "gbTabs_Close", QStringLiteral("Close tabs on"));
  cbTabs_DblClose = check(close, "cbTabs_DblClose", QStringLiteral("Double-click"));
  cbTabs_MBTNClose = check(close, "cbTabs_MBTNClose", QStringLiteral("Middle mouse button click"));
  cbTabs_CtrlRightClose =
      check(close, "cbTabs_CtrlRightClose", QStringLiteral("CTRL + Right-click"));
  for (QCheckBox *c : {cbTabs_DblClose, cbTabs_MBTNClose, cbTabs_CtrlRightClose})
    close->layout()->addWidget(c);

  QGroupBox *scroll =
      group(column, "gbTabs_Scroll", QStringLiteral("Scroll button of browser tabs"));
  cbTabs_ShowUDBtn = check(scroll, "cbTabs_ShowUDBtn",
                           QStringLiteral("Show scroll button at the left of browser tabs"));
  // The scroll mode buttons carry tags 1 and 2, and `tags` lists the same numbers in button order.
  tabsScroll.buttons = {
      radio(scroll, "rbTabsGeneral_ActiveScroll", QStringLiteral("Scroll and activate"), 1),
      radio(scroll, "rbTabsGeneral_ScrollOnly", QStringLiteral("Scroll only"), 2)};
  tabsScroll.tags = {1, 2};
  tabsScroll.wire(this);
  scroll->layout()->addWidget(cbTabs_ShowUDBtn);
  for (QRadioButton *r : tabsScroll.buttons)
    scroll->layout()->addWidget(r);
  // The mode buttons only apply with the scroll button shown. toggled fires only when the state
  // changes, so loadTabPages sets their enabled state itself.
  connect(cbTabs_ShowUDBtn, &QCheckBox::toggled, this, [this](bool on) {
    for (QRadioButton *r : tabsScroll.buttons)
      r->setEnabled(on);
  });

  // Label, number and "characters" side by side, 10 pixels apart; the
  // arrows sit inside the number's right edge.
  auto *row = new QHBoxLayout;
  row->setSpacing(10);
  edtTabsMaxWidth = new QSpinBox(p);
  edtTabsMaxWidth->setObjectName(QStringLiteral("edtTabsMaxWidth"));
  // Six to 99 characters; setValue pulls a stored value outside this range into it, so a stored
  // 120 shows as 99 and storeTabPages then stores 99.
  edtTabsMaxWidth->setRange(6, 99);
  // Only the arrows change it.
  edtTabsMaxWidth->findChild<QLineEdit *>()->setReadOnly(true);
  row->addWidget(label(p, "lblTabs_TitleLength", QStringLiteral("Limit browser tab title length")));
  row->addWidget(edtTabsMaxWidth);
  row->addWidget(label(p, "lblTabs_Characters", QStringLiteral("characters")));
  row->addStretch(1);
  column->addLayout(row);
  column->addStretch(1);
  return p;
}

// Builds the page for tab position and hints; each radio group's tags are the numbers that
// loadTabPages and storeTabPages exchange with the options.
QWidget *TFrmOptions::buildTabsGeneralPage() {
  QBoxLayout *column = nullptr;
  QWidget *p = page("tbsTabsGeneral", "tvNode_TabsGeneral", &column);
  QGroupBox *position =
      group(column, "gbTabs_Position", QStringLiteral("Position of browser tabs"));
  cbTabs_MultiLine =
      check(position, "cbTabs_MultiLine", QStringLiteral("Display browser tabs on multiple lines"));
  // Tags 1 to 4 in the order Top, Bottom, Left, Right, so buttons[2] and buttons[3] below are Left
  // and Right.
  tabsPosition.buttons = {radio(position, "rbTabs_Top", QStringLiteral("Top"), 1),
                          radio(position, "rbTabs_Bottom", QStringLiteral("Bottom"), 2),
                          radio(position, "rbTabs_Left", QStringLiteral("Left"), 3),
                          radio(position, "rbTabs_Right", QStringLiteral("Right"), 4)};
  tabsPosition.tags = {1, 2, 3, 4};
  position->layout()->addWidget(cbTabs_MultiLine);
  for (QRadioButton *r : tabsPosition.buttons)
    position->layout()->addWidget(r);
  // Tabs at the sides only come from a hand-edited file.
  tabsPosition.buttons[2]->setVisible(false);
  tabsPosition.buttons[3]->setVisible(false);
  // Runs with the chosen tag. Left (3) or Right (4) checks and locks the multi-line box; Top or
  // Bottom unlocks it but leaves it checked, so going from Left to Top keeps multi-line on until
  // it is unchecked by hand.
  tabsPosition.wire(this, [this](int tag) {
    // Side tabs always wrap.
    const bool side = tag == 3 || tag == 4;
    if (side)
      cbTabs_MultiLine->setChecked(true);
    cbTabs_MultiLine->setEnabled(!side);
  });
  position->layout()->addWidget(
      note(position, "lblTabs_NextStartup",
           QStringLiteral("These settings will take effect at next startup")));

  QGroupBox *hint = group(column, "gbTabs_Hint", QStringLiteral("Browser tabs show hint"));
  cbTabs_ShowHint =
      check(hint, "cbTabs_ShowHint", QStringLiteral("Browser tabs show hint on mouse over"));
  // Hint place buttons with tags 1 and 2, enabled only while hints are shown, in the same way as
  // the scroll buttons.
  tabsHint.buttons = {
      radio(hint, "rbTabs_HintTop", QStringLiteral("Display at the top of tabs"), 1),
      radio(hint, "rbTabs_HintBottom", QStringLiteral("Display at the bottom of tabs"), 2)};
  tabsHint.tags = {1, 2};
  tabsHint.wire(this);
  hint->layout()->addWidget(cbTabs_ShowHint);
  for (QRadioButton *r : tabsHint.buttons)
    hint->layout()->addWidget(r);
  connect(cbTabs_ShowHint, &QCheckBox::toggled, this, [this](bool on) {
    for (QRadioButton *r : tabsHint.buttons)
      r->setEnabled(on);
  });
  column->addStretch(1);
  return p;
}

// Builds a page of six boxes, one for each place a new tab can open from; each maps to one NewTab_
// flag.
QWidget *TFrmOptions::buildNewTabsPage() {
  QBoxLayout *column = nullptr;
  QWidget *p = page("tbsNewTabs", "tvNode_NewTabs", &column);
  QGroupBox *g = group(column, "gbNewTab", QStringLiteral("Open new browser tabs from"));
  cbNewTab_Favorites = check(g, "cbNewTab_Favorites", QStringLiteral("Favorites"));
  cbNewTab_FavSearch = check(g, "cbNewTab_FavSearch", QStringLiteral("Favorites search result"));
  cbNewTab_History = check(g, "cbNewTab_History", QStringLiteral("History"));
  cbNewTab_HisSearch = check(g, "cbNewTab_HisSearch", QStringLiteral("History search result"));
  cbNewTab_AddressBar =
      check(g, "cbNewTab_AddressBar", QStringLiteral("Address typed in Address bar"));
  cbNewTab_MButton =
      check(g, "cbNewTab_MButton", QStringLiteral("Middle mouse button click on links"));
  for (QCheckBox *c : {cbNewTab_Favorites, cbNewTab_FavSearch, cbNewTab_History, cbNewTab_HisSearch,
                       cbNewTab_AddressBar, cbNewTab_MButton})
    g->layout()->addWidget(c);
  column->addWidget(
      note(p, "lblNewTab_Shift", QStringLiteral("Hold down SHIFT key will take inverse settings")));
  column->addStretch(1);
  return p;
}

// Builds the slide show page: a track bar of 20 steps, a read-only field showing the interval in
// milliseconds, and the three order buttons.
QWidget *TFrmOptions::buildSlideShowPage() {
  QBoxLayout *column = nullptr;
  QWidget *p = page("tbsSlideShow", "tvNode_SlideShow", &column);
  QGroupBox *timed =
      group(column, "gbSlideShow_Timed", QStringLiteral("Timed (automatic) slide show"));
  tbSlideShow = new QSlider(Qt::Horizontal, timed);
  tbSlideShow->setObjectName(QStringLiteral("tbSlideShow"));
  // Positions 1 to 20, each worth 500 ms, so the interval runs from 500 to 10000 ms.
  tbSlideShow->setRange(1, 20);
  tbSlideShow->setTickPosition(QSlider::TicksBelow);
  edtSlideShowInterval = edit(timed, "edtSlideShowInterval");
  edtSlideShowInterval->setReadOnly(true);
  // Keeps the field in step with the bar, so position 4 shows 2000. valueChanged fires only on a
  // change, so loadTabPages also writes the field.
  connect(tbSlideShow, &QSlider::valueChanged, this, [this](int position) {
    edtSlideShowInterval->setText(QString::number(OptionsRules::SlideShowInterval(position)));
  });
  auto *row = new QHBoxLayout;
  row->addWidget(edtSlideShowInterval);
  row->addWidget(label(timed, "lblSlideShow_Milliseconds", QStringLiteral("Milliseconds")));
  row->addStretch(1);
  timed->layout()->addWidget(tbSlideShow);
  // The cast requires the box's layout to be a QVBoxLayout, since QLayout itself has no addLayout.
  static_cast<QVBoxLayout *>(timed->layout())->addLayout(row);

  QGroupBox *sequence = group(column, "gbSlideShow_Sequence", QStringLiteral("Sequence"));
  // Order tags: 1 forward, 2 reverse, 3 random.
  slideShow.buttons = {radio(sequence, "rbSlideShow_Forward", QStringLiteral("Forward"), 1),
                       radio(sequence, "rbSlideShow_Reverse", QStringLiteral("Reverse"), 2),
                       radio(sequence, "rbSlideShow_Random", QStringLiteral("Random"), 3)};
  slideShow.tags = {1, 2, 3};
  slideShow.wire(this);
  for (QRadioButton *r : slideShow.buttons)
    sequence->layout()->addWidget(r);
  column->addWidget(note(p, "lblSlideShow_Keys",
                         QStringLiteral("Press Ctrl + BackSpace to start or stop slide show")));
  column->addStretch(1);
  return p;
}

// Copies m_options into the tab pages and must run after the build functions that create every
// control it touches. The radio groups' enabled state is set directly here, since setChecked
// raises no toggled signal when the state does not change.
void TFrmOptions::loadTabPages() {
  const TovOptions &o = m_options;
  cbTabs_DblClose->setChecked(o.TabsDblClose);
  cbTabs_MBTNClose->setChecked(o.TabsMBTNClose);
  cbTabs_CtrlRightClose->setChecked(o.TabsCtrlRightClose);
  cbTabs_ShowUDBtn->setChecked(o.TabsShowUDBtn);
  for (QRadioButton *r : tabsScroll.buttons)
    r->setEnabled(o.TabsShowUDBtn);
  tabsScroll.set(o.TabsScrollMode);
  edtTabsMaxWidth->setValue(o.TabsMaxWidth);

  cbTabs_MultiLine->setChecked(o.TabsMultiLine);
  tabsPosition.set(o.TabsPosition);
  cbTabs_ShowHint->setChecked(o.TabsShowHint);
  for (QRadioButton *r : tabsHint.buttons)
    r->setEnabled(o.TabsShowHint);
  tabsHint.set(o.TabsHintPosition);

  cbNewTab_Favorites->setChecked(o.NewTab_Favorites);
  cbNewTab_FavSearch->setChecked(o.NewTab_FavSearch);
  cbNewTab_History->setChecked(o.NewTab_History);
  cbNewTab_HisSearch->setChecked(o.NewTab_HisSearch);
  cbNewTab_AddressBar->setChecked(o.NewTab_AddressBar);
  cbNewTab_MButton->setChecked(o.NewTab_MButton);

  // The stored interval is snapped to the bar: 1250 ms is 2.5 steps and rounds to even 2, so the
  // field shows 1000 and storeTabPages stores 1000.
  const int position = OptionsRules::SlideShowPosition(o.SlideShowInterval);
  tbSlideShow->setValue(position);
  edtSlideShowInterval->setText(QString::number(OptionsRules::SlideShowInterval(position)));
  slideShow.set(o.SlideShowMode);
}

// Reads the tab pages back into m_options, the reverse of loadTabPages. A radio group with no
// button checked stores its fallback, which is 0 here except for the position.
void TFrmOptions::storeTabPages() {
  TovOptions &o = m_options;
  o.TabsDblClose = cbTabs_DblClose->isChecked();
  o.TabsMBTNClose = cbTabs_MBTNClose->isChecked();
  o.TabsCtrlRightClose = cbTabs_CtrlRightClose->isChecked();
  o.TabsShowUDBtn = cbTabs_ShowUDBtn->isChecked();
  o.TabsScrollMode = tabsScroll.value(0);
  o.TabsMaxWidth = edtTabsMaxWidth->value();

  o.TabsMultiLine = cbTabs_MultiLine->isChecked();
  // The tabs position keeps its value when no button stands for it.
  o.TabsPosition = tabsPosition.value(o.TabsPosition);
  o.TabsShowHint = cbTabs_ShowHint->isChecked();
  o.TabsHintPosition = tabsHint.value(0);

  o.NewTab_Favorites = cbNewTab_Favorites->isChecked();
  o.NewTab_FavSearch = cbNewTab_FavSearch->isChecked();
  o.NewTab_History = cbNewTab_History->isChecked();
  o.NewTab_HisSearch = cbNewTab_HisSearch->isChecked();
  o.NewTab_AddressBar = cbNewTab_AddressBar->isChecked();
  o.NewTab_MButton = cbNewTab_MButton->isChecked();

  // The interval is always a multiple of 500 between 500 and 10000, whatever value was loaded.
  o.SlideShowInterval = OptionsRules::SlideShowInterval(tbSlideShow->value());
  o.SlideShowMode = slideShow.value(0);
}
