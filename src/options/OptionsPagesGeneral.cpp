// The pages outside "Browser Tabs" that hold plain settings: Startup, Close,
// FullScreen, General, Domain Completion and Confirmations.
#include "options/TFrmOptions.h"

#include "folders/GroupFile.h"
#include "options/OptionsRules.h"
#include "options/OptionsWidgets.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace OptionsWidgets;

// Builds the Startup page. Its four radio buttons carry the tags 1, 2, 4, 3 in display order, so
// "Last Open Sites" shows before "Group" yet keeps tag 4.
QWidget *TFrmOptions::buildStartupPage() {
  QBoxLayout *column = nullptr;
  QWidget *p = page("tbsStartUp", "tvNode_Startup", &column);
  QGroupBox *g = group(column, "gbStartUp", QStringLiteral("When borwser starts up, display"));
  startUp.buttons = {radio(g, "rbStartUp_BlankPage", QStringLiteral("Blank Page"), 1),
                     radio(g, "rbStartUp_HomePage", QStringLiteral("Home Page"), 2),
                     radio(g, "rbStartUp_LastVisited", QStringLiteral("Last Open Sites"), 4),
                     radio(g, "rbStartUp_Group", QStringLiteral("Group"), 3)};
  // Must list the tags in the same order as startUp.buttons, one per button.
  startUp.tags = {1, 2, 4, 3};
  for (QRadioButton *r : startUp.buttons)
    g->layout()->addWidget(r);
  auto *row = new QHBoxLayout;
  edtShotGroupName = edit(g, "edtShotGroupName");
  btnStartUpGroup = button(g, "btnStartUpGroup", QStringLiteral("..."));
  btnStartUpGroup->setFixedWidth(30);
  row->addWidget(edtShotGroupName, 1);
  row->addWidget(btnStartUpGroup);
  static_cast<QVBoxLayout *>(g->layout())->addLayout(row);
  // These stay disabled until the Group button (tag 3) is chosen; the wire callback then enables
  // or disables both together.
  edtShotGroupName->setEnabled(false);
  btnStartUpGroup->setEnabled(false);
  startUp.wire(this, [this](int tag) {
    edtShotGroupName->setEnabled(tag == 3);
    btnStartUpGroup->setEnabled(tag == 3);
  });
  connect(btnStartUpGroup, &QPushButton::clicked, this, &TFrmOptions::btnStartUpGroupClick);
  cbAllowMultInst = check(p, "cbAllowMultInst",
                          QStringLiteral("Allow multiple instances of") + QLatin1Char(' ') +
                              QStringLiteral("Kovra Browser"));
  column->addWidget(cbAllowMultInst);
  column->addStretch(1);
  return p;
}

void TFrmOptions::btnStartUpGroupClick() {
  // Opens in the groups folder. A cancelled dialog returns an empty name and leaves the field
  // unchanged, and a name that no longer exists is ignored as well.
  const QString file = QFileDialog::getOpenFileName(this, QString(), GroupFile::GroupsFolder(),
                                                    QStringLiteral("All Files(*.*) (*)"));
  if (!file.isEmpty() && QFileInfo::exists(file))
    edtShotGroupName->setText(file);
}

QWidget *TFrmOptions::buildClosePage() {
  QBoxLayout *column = nullptr;
  QWidget *p = page("tbsClose", "tvNode_Close", &column);
  QGroupBox *g = group(column, "gbClose", QStringLiteral("Clear history when browser is closed"));
  // The order of these boxes is the index order of cbClose and of OptionsRules::CloseBoxes. Index
  // 0 must stay "Delete All History", which the handler below watches.
  const std::array<std::pair<const char *, QString>, 5> boxes{{
      {"cbClose_AllHistory", QStringLiteral("Delete All History")},
      {"cbClose_TypedUrls", QStringLiteral("Clear URLs typed in Address bar")},
      {"cbClose_TempFiles", QStringLiteral("Delete temporary internet files without Cookies")},
      {"cbClose_History", QStringLiteral("Clear History(URLs)")},
      {"cbClose_Cookies", QStringLiteral("Delete Cookies")},
  }};
  for (size_t i = 0; i < boxes.size(); ++i) {
    cbClose[i] = check(g, boxes[i].first, boxes[i].second);
    g->layout()->addWidget(cbClose[i]);
  }
  // clicked fires only on a user click, not on setChecked, so setting the boxes inside this
  // handler or in loadGeneralPages does not call it again.
  connect(cbClose[0], &QCheckBox::clicked, this, [this](bool all) {
    // The rule gets the state of every box, with the All box already at its new value, and returns
    // the checked and enabled state of each box.
    OptionsRules::CloseBoxes now;
    for (size_t i = 0; i < cbClose.size(); ++i)
      now.checked[i] = cbClose[i]->isChecked();
    const OptionsRules::CloseBoxes next = OptionsRules::CloseBoxesAfterAllToggled(now, all);
    for (size_t i = 0; i < cbClose.size(); ++i) {
      cbClose[i]->setChecked(next.checked[i]);
      cbClose[i]->setEnabled(next.enabled[i]);
    }
  });
  column->addStretch(1);
  return p;
}

QWidget *TFrmOptions::buildFullScreenPage() {
  QBoxLayout *column = nullptr;
  QWidget *p = page("tbsFullScreen", "tvNode_FullScreen", &column);
  // Each option box is followed by a note explaining it; the notes are plain text and are neither
  // loaded nor stored.
  cbFullScreen_ShowStatusBar =
      check(p, "cbFullScreen_ShowStatusBar",
            QStringLiteral("Shows Status bar when browser is in full-screen mode"));
  cbFullScreen_HideTabs = check(p, "cbFullScreen_HideTabs",
                                QStringLiteral("Hides Tabs when browser is in full-screen mode"));
  cbFullScreen_MouseMBTN = check(p, "cbFullScreen_MouseMBTN",
                                 QStringLiteral("Middle mouse button toggles full-screen mode"));
  cbFullScreen_AutoHide = check(p, "cbFullScreen_AutoHide", QStringLiteral("Auto hide ToolBar"));
  column->addWidget(cbFullScreen_ShowStatusBar);
  column->addWidget(cbFullScreen_HideTabs);
  column->addWidget(
      note(p, "memFullScreen_HideTabs",
           QStringLiteral("To switch the tabs, press F2 or F3, or using the Tabs menu.")));
  column->addWidget(cbFullScreen_MouseMBTN);
  column->addWidget(note(p, "memFullScreen_MouseMidBtn",
                         QStringLiteral("A click with the middle mouse button on a page "
                                        "enters or leaves full-screen mode.")));
  column->addWidget(cbFullScreen_AutoHide);
  column->addWidget(note(p, "memFullScreen_AutoHide",
                         QStringLiteral("In full-screen mode the tool bar shrinks to a thin "
                                        "line and comes back under the mouse.")));
  column->addStretch(1);
  return p;
}

QWidget *TFrmOptions::buildGeneralPage() {
  QBoxLayout *column = nullptr;
  QWidget *p = page("tbsGeneral", "tvNode_General", &column);
  QGroupBox *g = group(column, "gbGeneral_AutoOffline",
                       QStringLiteral("Auto work offline (Windows 2000 only)"));
  cbGeneral_AutoOffline =
      check(g, "cbGeneral_AutoOffline", QStringLiteral("Enable auto work offline"));
  autoOffline.buttons = {
      radio(g, "rbGeneral_AutoOffline_Always", QStringLiteral("Always check"), 1),
      radio(g, "rbGeneral_AutoOffline_Startup", QStringLiteral("Check at startup"), 2)};
  autoOffline.tags = {1, 2};
  autoOffline.wire(this);
  g->layout()->addWidget(cbGeneral_AutoOffline);
  for (QRadioButton *r : autoOffline.buttons)
    g->layout()->addWidget(r);
  // Ticking or unticking, by the user or through setChecked, enables or disables both check modes
  // together.
  connect(cbGeneral_AutoOffline, &QCheckBox::toggled, this, [this](bool on) {
    for (QRadioButton *r : autoOffline.buttons)
      r->setEnabled(on);
  });
  column->addStretch(1);
  return p;
}

QWidget *TFrmOptions::buildDomainPage() {
  QBoxLayout *column = nullptr;
  QWidget *p = page("tbsDomain", "tvNode_Domain", &column);
  // One row per modifier combination with Enter; each edit holds the text of the matching Domain_
  // option.
  auto *form = new QFormLayout;
  edtDomain_Ctrl = edit(p, "edtDomain_Ctrl");
  edtDomain_Shift = edit(p, "edtDomain_Shift");
  edtDomain_CtrlShift = edit(p, "edtDomain_CtrlShift");
  edtDomain_Alt = edit(p, "edtDomain_Alt");
  form->addRow(label(p, "lblDomain_Ctrl", QStringLiteral("Ctrl + Enter")), edtDomain_Ctrl);
  form->addRow(label(p, "lblDomain_Shift", QStringLiteral("Shift + Enter")), edtDomain_Shift);
  form->addRow(label(p, "lblDomain_CtrlShift", QStringLiteral("Ctrl + Shift + Enter")),
               edtDomain_CtrlShift);
  form->addRow(label(p, "lblDomain_Alt", QStringLiteral("Alt + Enter")), edtDomain_Alt);
  column->addLayout(form);
  column->addStretch(1);
  return p;
}

QWidget *TFrmOptions::buildConfirmPage() {
  QBoxLayout *column = nullptr;
  QWidget *p = page("tbsConfirm", "tvNode_Confirmations", &column);
  QGroupBox *g = group(column, "gbConfirm", QStringLiteral("Confirm"));
  cbConfirm_CloseAll = check(g, "cbConfirm_CloseAll", QStringLiteral("Close all tabs"));
  cbConfirm_CloseApp = check(g, "cbConfirm_CloseApp", QStringLiteral("Application shutdown"));
  cbConfirm_CloseLock = check(g, "cbConfirm_CloseLock", QStringLiteral("Close locked tab"));
  cbConfirm_ClosePopWin =
      check(g, "cbConfirm_ClosePopWin", QStringLiteral("Popup filter tab closings"));
  cbConfirm_QuickSave = check(g, "cbConfirm_QuickSave", QStringLiteral("Quick save"));
  // The boxes are added in the order listed, which is the order they show in the group.
  for (QCheckBox *c : {cbConfirm_CloseAll, cbConfirm_CloseApp, cbConfirm_CloseLock,
                       cbConfirm_ClosePopWin, cbConfirm_QuickSave})
    g->layout()->addWidget(c);
  column->addStretch(1);
  return p;
}

void TFrmOptions::loadGeneralPages() {
  const TovOptions &o = m_options;
  startUp.set(o.StartUpMode);
  edtShotGroupName->setText(o.StartUpGroup);
  // A group file that no longer exists is not shown in Group mode, while in other modes the stored
  // path is shown as it is.
  if (o.StartUpMode == 3 && !QFileInfo::exists(o.StartUpGroup))
    edtShotGroupName->clear();
  cbAllowMultInst->setChecked(o.AllowMultInst);

  // CloseBoxesFor turns the stored mode into checked and enabled states for the five boxes, in the
  // index order used when the page was built.
  const OptionsRules::CloseBoxes close = OptionsRules::CloseBoxesFor(o.Close_ClearHistory_Mode);
  for (size_t i = 0; i < cbClose.size(); ++i) {
    cbClose[i]->setChecked(close.checked[i]);
    cbClose[i]->setEnabled(close.enabled[i]);
  }

  cbFullScreen_ShowStatusBar->setChecked(o.FullScreen_ShowStatusBar);
  cbFullScreen_HideTabs->setChecked(o.FullScreen_HideTabs);
  cbFullScreen_MouseMBTN->setChecked(o.FullScreen_MouseMBTN);
  cbFullScreen_AutoHide->setChecked(o.FullScreen_AutoHide);

  cbGeneral_AutoOffline->setChecked(o.AutoOffline_Enable);
  // Set directly because setChecked(false) on a box that is already unchecked emits no toggled
  // signal.
  for (QRadioButton *r : autoOffline.buttons)
    r->setEnabled(o.AutoOffline_Enable);
  autoOffline.set(o.AutoOffline_Mode);

  edtDomain_Ctrl->setText(o.Domain_Ctrl);
  edtDomain_Shift->setText(o.Domain_Shift);
  edtDomain_CtrlShift->setText(o.Domain_CtrlShift);
  edtDomain_Alt->setText(o.Domain_Alt);

  cbConfirm_CloseAll->setChecked(o.ConfirmCloseAll);
  cbConfirm_CloseApp->setChecked(o.ConfirmCloseApp);
  cbConfirm_CloseLock->setChecked(o.ConfirmCloseLock);
  cbConfirm_ClosePopWin->setChecked(o.ConfirmClosePopWin);
  cbConfirm_QuickSave->setChecked(o.ConfirmAfterQuickSave);
}

void TFrmOptions::storeGeneralPages() {
  TovOptions &o = m_options;
  o.Domain_Ctrl = edtDomain_Ctrl->text();
  o.Domain_Shift = edtDomain_Shift->text();
  o.Domain_CtrlShift = edtDomain_CtrlShift->text();
  o.Domain_Alt = edtDomain_Alt->text();
  // The start-up mode keeps its value when no button stands for it.
  o.StartUpMode = startUp.value(o.StartUpMode);
  // Stored whatever the mode, so a path typed under Group survives a switch to another mode and
  // back.
  o.StartUpGroup = edtShotGroupName->text();
  o.AllowMultInst = cbAllowMultInst->isChecked();

  OptionsRules::CloseBoxes close;
  for (size_t i = 0; i < cbClose.size(); ++i)
    close.checked[i] = cbClose[i]->isChecked();
  // Only the checked states go into the mode; the enabled states are derived again by
  // CloseBoxesFor on the next load.
  o.Close_ClearHistory_Mode = OptionsRules::CloseMode(close);

  o.FullScreen_ShowStatusBar = cbFullScreen_ShowStatusBar->isChecked();
  o.FullScreen_HideTabs = cbFullScreen_HideTabs->isChecked();
  o.FullScreen_MouseMBTN = cbFullScreen_MouseMBTN->isChecked();
  o.FullScreen_AutoHide = cbFullScreen_AutoHide->isChecked();

  o.AutoOffline_Enable = cbGeneral_AutoOffline->isChecked();
  // The fallback passed here is 0, not the stored mode as for the start-up mode.
  o.AutoOffline_Mode = autoOffline.value(0);

  o.ConfirmCloseAll = cbConfirm_CloseAll->isChecked();
  o.ConfirmCloseApp = cbConfirm_CloseApp->isChecked();
  o.ConfirmCloseLock = cbConfirm_CloseLock->isChecked();
  o.ConfirmClosePopWin = cbConfirm_ClosePopWin->isChecked();
  o.ConfirmAfterQuickSave = cbConfirm_QuickSave->isChecked();
}
