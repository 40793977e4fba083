/*
 * Builds a fixed toolbar across the top of the window that holds the cool bar, with the logo panel
 * to its right. It puts four bands on the cool bar: the window's menu band, the standard buttons,
 * the address band and the links band. The same checkable actions fill both the View > ToolBar
 * menu and the bands' context menu. Triggering one changes the cool bar or the logo panel
 * directly, and SyncToolBarActions re-reads the checks whenever either menu is about to show. load
 * creates the button wrappers that Customize needs and restores the button and band layouts from
 * the ini; save writes the band layout back.
 */
#include "app/ToolBarsController.h"

#include "app/WindowLayout.h"
#include "chrome/BandKeys.h"
#include "chrome/CoolBar.h"
#include "chrome/LogoPanel.h"
#include "chrome/TFrmCustomizeToolBar.h"
#include "chrome/ToolBarButtons.h"
#include "chrome/ToolBarLayout.h"
#include "i18n/Messages.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

namespace {
// The ini section for the band layout; the other names are the band object names used with the
// cool bar.
const QString kToolBarSection = QStringLiteral("ToolBar");
const QString kStandard = QStringLiteral("tlbStandardBtn");
const QString kMainMenu = QStringLiteral("tlbMainMenu");
const QString kUrlBox = QStringLiteral("tlbUrlBox");
const QString kLinks = QStringLiteral("tlbLinks");
// The navigation bar's parts, shown and hidden together.
} // namespace

ToolBarsController::ToolBarsController(QMainWindow *window, const Parts &parts, QObject *parent)
    : QObject(parent), m_window(window), m_parts(parts) {
  // One band-holder across the top of the window: the cool bar and, right
  // of it, the logo panel.
  m_host = new QToolBar(window);
  m_host->setObjectName(QStringLiteral("FrmMain_tlbTop"));
  m_host->setWindowTitle(Messages::text("KOV_AccToolBars")); // what a screen reader calls it
  // The host cannot be moved, floated or toggled from the window's toolbar menu, and it shows no
  // context menu of its own.
  m_host->setMovable(false);
  m_host->setFloatable(false);
  m_host->setContextMenuPolicy(Qt::PreventContextMenu);
  m_host->toggleViewAction()->setVisible(false);
  m_host->layout()->setContentsMargins(0, 0, 0, 0);
  m_host->layout()->setSpacing(0);
  // Without a border or padding, the cool bar sits flush against the window edges.
  m_host->setStyleSheet(QStringLiteral("QToolBar#FrmMain_tlbTop { border: 0; padding: 0; }"));
  m_top = new QWidget(m_host);
  m_top->setObjectName(QStringLiteral("FrmMain_pnlTop"));
  m_top->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto *row = new QHBoxLayout(m_top);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  CoolBar1 = new CoolBar(m_top);
  // The cool bar takes the stretch; the logo panel keeps its own width at the right.
  row->addWidget(CoolBar1, 1);
  m_logo =
      new LogoPanel(parts.closeCurrent, parts.closeUnavailable, parts.closeExceptLocked, m_top);
  row->addWidget(m_logo);
  m_host->addWidget(m_top);
  window->addToolBar(Qt::TopToolBarArea, m_host);

  // The main menu's band is the window's own (TovMenuBar), made with the menus.
  m_menuBand = window->findChild<QToolBar *>(kMainMenu);
  Q_ASSERT(m_menuBand);
  m_menuBand->setWindowTitle(Messages::text("tlbMainMenu"));
  // The standard bar gets the band name used by the cool bar and by load's ini keys.
  parts.standard->setObjectName(kStandard);
  parts.standard->setWindowTitle(Messages::text("tlbStandardBtn"));
  // The address band is headed by the name of the command that focuses its
  // box, in the language of that command.
  if (auto *focus = window->findChild<QAction *>(QStringLiteral("actOther_SetFocusToUrlBox"))) {
    auto *label = new QLabel(parts.address);
    label->setObjectName(QStringLiteral("lblUrlBoxBand"));
    label->setContentsMargins(4, 0, 4, 0);
    const auto follow = [label, focus] { label->setText(QString(focus->text()).remove(u'&')); };
    follow();
    connect(focus, &QAction::changed, label, follow);
    // The label goes before the first action. With no actions, value(0) is null and the label is
    // appended.
    parts.address->insertWidget(parts.address->actions().value(0), label);
  }
  CoolBar1->addBand(m_menuBand, 21);
  CoolBar1->addBand(parts.standard, 30);
  CoolBar1->addBand(parts.address, 22);
  CoolBar1->addBand(parts.links, 22);
  // The design layout: a row for each band, so none starts out cut off.
  for (const QString &name : {kStandard, kUrlBox, kLinks})
    CoolBar1->setBandBreak(name, true);
  // F10 and the arrow keys reach every button of the bands.
  new BandKeys(CoolBar1, window);

  m_toolBarMenu = new QMenu(QStringLiteral("&ToolBar"), window);
  m_toolBarMenu->setObjectName(QStringLiteral("pmView_ToolBar"));
  m_toolBarMenu->menuAction()->setObjectName(QStringLiteral("actView_ToolBar"));
  actView_ToolBar_StandardBtns =
      check("actView_ToolBar_StandardBtns", QStringLiteral("&Standard Buttons"));
  actView_ToolBar_Address = check("actView_ToolBar_Address", QStringLiteral("&Address Bar"));
  actView_ToolBar_Links = check("actView_ToolBar_Links", QStringLiteral("&Links"));
  actView_ToolBar_Logo = check("actView_ToolBar_Logo", QStringLiteral("L&ogo Panel"));
  actView_ToolBar_Lock = check("actView_ToolBar_Lock", QStringLiteral("Lock The Tool&bars"));
  actView_ToolBar_Customize = new QAction(QStringLiteral("&Customize..."), this);
  actView_ToolBar_Customize->setObjectName(QStringLiteral("actView_ToolBar_Customize"));
  // Each switch shows or hides its band directly from the action's checked state.
  bandSwitch(actView_ToolBar_StandardBtns, kStandard);
  bandSwitch(actView_ToolBar_Address, kUrlBox);
  bandSwitch(actView_ToolBar_Links, kLinks);
  connect(actView_ToolBar_Logo, &QAction::triggered, this, &ToolBarsController::setLogoVisible);
  connect(actView_ToolBar_Lock, &QAction::triggered, this, &ToolBarsController::setLocked);
  connect(actView_ToolBar_Customize, &QAction::triggered, this, &ToolBarsController::Customize);
  // The links band is named after the links folder.
  connect(parts.links, &QWidget::windowTitleChanged, actView_ToolBar_Links,
          [this](const QString &title) {
            // An empty title is ignored, so the action keeps its previous text.
            if (!title.isEmpty())
              actView_ToolBar_Links->setText(title);
          });

  // Both menus share the same action objects, so a check made in one shows in the other.
  for (QAction *a : {actView_ToolBar_StandardBtns, actView_ToolBar_Address, actView_ToolBar_Links,
                     actView_ToolBar_Logo})
    m_toolBarMenu->addAction(a);
  m_toolBarMenu->addSeparator();
  m_toolBarMenu->addAction(actView_ToolBar_Lock);
  m_toolBarMenu->addAction(actView_ToolBar_Customize);
  connect(m_toolBarMenu, &QMenu::aboutToShow, this, &ToolBarsController::SyncToolBarActions);

  m_pmCoolBar = new QMenu(window);
  m_pmCoolBar->setObjectName(QStringLiteral("pmCoolBar"));
  for (QAction *a : {actView_ToolBar_StandardBtns, actView_ToolBar_Address, actView_ToolBar_Links,
                     actView_ToolBar_Logo})
    m_pmCoolBar->addAction(a);
  m_pmCoolBar->addSeparator();
  // Optional actions are added only when they were supplied.
  if (parts.organizeLinks)
    m_pmCoolBar->addAction(parts.organizeLinks);
  if (parts.refreshHistoryMenu)
    m_pmCoolBar->addAction(parts.refreshHistoryMenu);
  m_pmCoolBar->addSeparator();
  m_pmCoolBar->addAction(actView_ToolBar_Lock);
  m_pmCoolBar->addAction(actView_ToolBar_Customize);
  connect(m_pmCoolBar, &QMenu::aboutToShow, this, &ToolBarsController::SyncToolBarActions);
  // The widgets here pop up the bands' context menu; the host itself stays menu-less.
  for (QWidget *w :
       {static_cast<QWidget *>(m_menuBand), static_cast<QWidget *>(parts.standard), parts.goButton,
        static_cast<QWidget *>(m_logo), static_cast<QWidget *>(CoolBar1)})
    useContextMenu(w);
}

// The action is owned by the controller.
QAction *ToolBarsController::check(const char *name, const QString &caption) {
  auto *a = new QAction(caption, this);
  a->setObjectName(QString::fromLatin1(name));
  a->setCheckable(true);
  return a;
}

void ToolBarsController::bandSwitch(QAction *action, const QString &band) {
  // The band name is captured by value for each action.
  connect(action, &QAction::triggered, this,
          [this, band](bool on) { CoolBar1->setBandVisible(band, on); });
}

// A null widget is skipped, which covers a missing Go button.
void ToolBarsController::useContextMenu(QWidget *widget) {
  if (!widget)
    return;
  widget->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(widget, &QWidget::customContextMenuRequested, this,
          [this, widget](const QPoint &at) { m_pmCoolBar->popup(widget->mapToGlobal(at)); });
}

void ToolBarsController::SyncToolBarActions() {
  actView_ToolBar_StandardBtns->setChecked(CoolBar1->isBandVisible(kStandard));
  actView_ToolBar_Address->setChecked(CoolBar1->isBandVisible(kUrlBox));
  actView_ToolBar_Links->setChecked(CoolBar1->isBandVisible(kLinks));
  // isHidden follows the panel's own flag even while the window is not shown.
  actView_ToolBar_Logo->setChecked(!m_logo->isHidden());
  actView_ToolBar_Lock->setChecked(CoolBar1->isLocked());
  // The refresh action shows only when the menu bar has a visible button named
  // MainMenuBtn_History. Before load creates m_menu, it stays hidden.
  if (m_parts.refreshHistoryMenu) {
    bool history = false;
    if (m_menu)
      for (const ToolBarLayout::Button &b : m_menu->buttons())
        if (b.name == QLatin1String("MainMenuBtn_History"))
          history = b.visible;
    m_parts.refreshHistoryMenu->setVisible(history);
  }
}

void ToolBarsController::setLogoVisible(bool visible) {
  m_logo->setVisible(visible);
  actView_ToolBar_Logo->setChecked(visible);
}

void ToolBarsController::setLocked(bool locked) {
  CoolBar1->setLocked(locked);
  actView_ToolBar_Lock->setChecked(locked);
}

void ToolBarsController::load(const IniFile &ini, const WindowLayout &layout) {
  // The lock and the logo panel come from the window layout, not from the ini.
  setLogoVisible(layout.ShowLogoPanel);
  setLocked(layout.ToolBarLocked);

  // The buttons as built are the design order that Reset returns to.
  if (!m_standard)
    m_standard = new ToolBarButtons(m_parts.standard);
  if (!m_menu)
    m_menu = new ToolBarButtons(m_menuBand);
  for (ToolBarButtons *bar : {m_standard, m_menu}) {
    ToolBarLayout::Buttons buttons = bar->buttons();
    // The ini entries for each bar are read over that bar's current buttons.
    ToolBarLayout::LoadToolBarButtons(ini, bar->bar()->objectName(), buttons);
    bar->apply(buttons);
  }

  // The band layout is read over the current one, so bands the ini lacks keep their place.
  ToolBarLayout::Bands bands = CoolBar1->bandLayout();
  // A malformed entry ends the load; what came before it stands.
  ToolBarLayout::LoadCoolBarLayout(ini, kToolBarSection, bands);
  CoolBar1->applyBandLayout(bands);
  SyncToolBarActions();
}

void ToolBarsController::save(IniFile &ini, WindowLayout &layout, bool fullScreen) {
  // The band layout is not saved while in full screen; the lock and the logo state always are.
  if (!fullScreen)
    ToolBarLayout::SaveCoolBarLayout(ini, kToolBarSection, CoolBar1->bandLayout());
  layout.ToolBarLocked = CoolBar1->isLocked();
  layout.ShowLogoPanel = !m_logo->isHidden();
}

void ToolBarsController::Customize() {
  // This returns early while a dialog is open, and also before load has created both button sets.
  if (m_customizing || !m_standard || !m_menu)
    return;
  m_customizing = true;
  QPointer<TFrmCustomizeToolBar> dialog = new TFrmCustomizeToolBar(IniPath(), m_window);
  dialog->addToolBar(m_standard);
  dialog->addToolBar(m_menu);
  dialog->exec();
  // Deleting through the QPointer does nothing if the dialog was already destroyed while it ran.
  delete dialog.data();
  m_customizing = false;
  // The bars may have grown or shrunk: the bands lay themselves out again.
  CoolBar1->updateGeometry();
  CoolBar1->resize(CoolBar1->size());
  SyncToolBarActions();
}
