// The window's menu bar and tool bars, left to right: each menu built once,
// from the actions of the controllers that act on them.
#include "app/TFrmMain.h"

#include "app/ClearHistoryController.h"
#include "app/DefaultBrowserMenu.h"
#include "app/DesktopController.h"
#include "app/DownloadsController.h"
#include "app/EditCommands.h"
#include "app/EncodingMenu.h"
#include "app/FavoritesController.h"
#include "app/FavoritesTransfer.h"
#include "app/FullScreenController.h"
#include "app/GoCommands.h"
#include "app/GroupsController.h"
#include "app/HelpMenu.h"
#include "app/InternetOptionsController.h"
#include "app/LanguageMenu.h"
#include "app/MailController.h"
#include "app/NewTabActions.h"
#include "app/OfflineSwitch.h"
#include "app/OpenCommands.h"
#include "app/PageFileCommands.h"
#include "app/ToolBarsController.h"
#include "chrome/LogoPanel.h"
#include "chrome/TovMenuBar.h"
#include "filter/PopupFilter.h"
#include "folders/ExternalTools.h"
#include "folders/TFavBar.h"
#include "folders/UrlListCommands.h"
#include "navigation/AddressBar.h"
#include "navigation/TovURLBox.h"
#include "options/OptionsController.h"
#include "tabs/PageCommands.h"
#include "tabs/TabCloser.h"
#include "tabs/TabCycler.h"
#include "tabs/TabManager.h"
#include "tabs/TabsMenu.h"
#include "webview/DownloadActions.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

// The order of these calls sets the menus from left to right. Tabs, Favorites, Groups and History
// are the controllers' own menus, added whole, so buildTabCommands and buildFavorites must have
// run first; only Help's controller is made here.
void TFrmMain::buildMenuBar() {
  buildFileMenu();
  buildEditMenu();
  buildViewMenu();
  menuBar()->addMenu(m_tabsMenu->pmTabs());
  buildOptionsMenu();
  menuBar()->addMenu(m_favorites->pmFavorites);
  menuBar()->addMenu(m_groups->pmGroups);
  menuBar()->addMenu(m_favorites->pmHistory);
  buildToolsMenu();
  m_help = new HelpMenu(*m_tabs, this, this);
  menuBar()->addMenu(m_help->pmHelp);
}

// Reads the actions of NewTabActions, OpenCommands, PageFileCommands, UrlListCommands, the
// desktop's mail, OfflineSwitch and TabCloser, so every one of them must exist before this runs.
void TFrmMain::buildFileMenu() {
  m_fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
  m_fileMenu->setObjectName(QStringLiteral("pmFile"));
  m_fileMenu->addMenu(m_newTab->menu());
  m_open->addToFileMenu(m_fileMenu);
  m_fileMenu->addSeparator();
  m_fileMenu->addAction(m_pageFile->actFile_SaveAs);
  m_fileMenu->addAction(m_pageFile->actFile_QuickSave);
  m_fileMenu->addAction(m_pageFile->actFile_SetQuickSavePath);
  m_fileMenu->addAction(m_pageFile->actFile_SaveAll);
  m_fileMenu->addMenu(m_urlLists->fileMenu());
  m_fileMenu->addMenu(m_desktop->mail().sendMenu());
  m_fileMenu->addSeparator();
  m_fileMenu->addAction(m_pageFile->actFile_PageSetup);
  m_fileMenu->addAction(m_pageFile->actFile_Print);
  m_fileMenu->addAction(m_pageFile->actFile_PrintPreview);
  m_fileMenu->addSeparator();
  m_fileMenu->addAction(m_pageFile->actFile_Properties);
  m_fileMenu->addAction(m_offline->actFile_Offline);
  m_fileMenu->addSeparator();
  m_fileMenu->addAction(m_closer->actFile_CloseCurPage);
  m_fileMenu->addMenu(m_closer->closeAllMenu());
  m_fileMenu->addAction(actFile_Close);
  // Called last, once every item of the File menu is in place.
  m_pageFile->followMenu(m_fileMenu);
}

void TFrmMain::buildEditMenu() {
  m_editMenu = menuBar()->addMenu(QStringLiteral("&Edit"));
  m_editMenu->setObjectName(QStringLiteral("pmEdit"));
  m_edit->addToEditMenu(m_editMenu);
  // The undo items belong to TabCloser, which keeps the list of closed tabs.
  m_editMenu->addAction(m_closer->actEdit_UnDoClose);
  m_editMenu->addAction(m_closer->actEdit_UnDoCloseAll);
  m_editMenu->addMenu(m_closer->undoListMenu());
  // Each time Edit opens, TabCloser brings its undo items up to date, so they need not track every
  // tab closing as it happens.
  connect(m_editMenu, &QMenu::aboutToShow, m_closer, &TabCloser::UpdateEditMenu);
}

// View starts with Go and the tab cycler's items; buildToolBars later puts the ToolBar sub-menu
// before them, and buildNavBar adds the navigation bar's sub-menu after them.
void TFrmMain::buildViewMenu() {
  m_viewMenu = menuBar()->addMenu(QStringLiteral("&View"));
  m_viewMenu->setObjectName(QStringLiteral("pmView"));
  m_go->addToViewMenu(m_viewMenu);
  m_cycler->addToViewMenu(m_viewMenu, this);
  m_viewMenu->addSeparator();
  m_viewMenu->addMenu(m_edit->textSizeMenu());
  m_encoding->addToViewMenu(m_viewMenu);
  m_viewMenu->addAction(m_pageCommands->actView_ViewSource);
  m_viewMenu->addAction(m_desktop->internetOptions().actView_PrivacyReport);
  m_viewMenu->addSeparator();
  // The Languages sub-menu is LanguageMenu's, shared with its start-up choice of language.
  m_viewMenu->addMenu(m_language->pmiLanguages);
  m_fullScreen->addToViewMenu(m_viewMenu);
}

void TFrmMain::buildOptionsMenu() {
  m_optionsMenu = menuBar()->addMenu(QStringLiteral("&Options"));
  m_optionsMenu->setObjectName(QStringLiteral("pmOptions"));
  m_optionsMenu->addAction(m_optionsDlg->actOptions_MyOptions);
  // Options stays at the top as the menu's default item.
  m_optionsMenu->setDefaultAction(m_optionsDlg->actOptions_MyOptions);
  m_optionsMenu->addSeparator();
  // The address bar adds its own switches here, ahead of the two page-event switches made in
  // buildPageEvents.
  m_addressBar->addOptionsItems(m_optionsMenu);
  m_optionsMenu->addAction(actOptions_NoScriptMsg);
  m_optionsMenu->addAction(actOptions_DisableStatusBarTextEffect);
  m_optionsMenu->addMenu(m_download->menu());
  // The download sub-menu's checks follow the page in front: they are set from the current view
  // each time Options opens, not when tabs change.
  connect(m_optionsMenu, &QMenu::aboutToShow, this,
          [this] { m_download->updateChecks(m_tabs->CurrentView()); });
  m_optionsMenu->addAction(m_closer->actOptions_ActivatePreviousTab);
  m_optionsMenu->addSeparator();
  // Internet Options comes from the desktop controller, like the privacy report in View.
  m_optionsMenu->addAction(m_desktop->internetOptions().actOptions_InternetOptions);
}

// Needs the popup filter, favorites, downloads, desktop and external tools controllers built
// beforehand.
void TFrmMain::buildToolsMenu() {
  m_toolsMenu = menuBar()->addMenu(QStringLiteral("&Tools"));
  m_toolsMenu->setObjectName(QStringLiteral("pmTools"));
  m_toolsMenu->addAction(m_popups->actTools_AddToFilter);
  m_toolsMenu->addAction(m_popups->actTools_OrganizePopupFilter);
  m_toolsMenu->addAction(m_favorites->actOther_RefreshFavMenu);
  m_toolsMenu->addAction(m_favorites->actOther_RefreshHisMenu);
  m_toolsMenu->addAction(m_downloads->actTools_Downloads);
  m_toolsMenu->addMenu(m_desktop->clearing().pmiTool_ClearHis());
  m_toolsMenu->addMenu(m_desktop->favoritesTransfer().menu());
  m_toolsMenu->addMenu(m_desktop->defaultBrowser().menu());
  m_toolsMenu->addMenu(m_desktop->mail().mailNewsMenu());
  m_toolsMenu->addSeparator();
  m_toolsMenu->addMenu(m_extTools->pmExtTools());
}

// Added to the window rather than to a menu, these actions keep their shortcuts while not being
// items of the menu bar.
void TFrmMain::buildWindowShortcuts() {
  addAction(m_closer->actFile_CloseCurPage2);
  addAction(m_newTab->actOther_TabHome);
  // In the tab pop-up menu; its F12 works from anywhere in the window.
  addAction(m_closer->actOther_LockCurrentTab);
}

void TFrmMain::buildToolBars() {
  // The main menu is the first band (the cool bar takes it by its name); the
  // menu bar stays out of sight, and the menus' keys work through the band's
  // buttons.
  auto *mainMenu = new TovMenuBar(this);
  // Must follow buildMenuBar: the band takes the menus the menu bar already holds.
  mainMenu->addMainMenus(this);
  menuBar()->hide();

  // The standard buttons come from GoCommands, the external tools, the full-screen controller and
  // the mail edit button.
  QToolBar *bar = new QToolBar(QStringLiteral("Standard ToolBar"), this);
  bar->setObjectName(QStringLiteral("tlbStandardBtn"));
  m_go->addToToolBar(bar);
  m_extTools->addToToolBar(bar);
  m_fullScreen->addToToolBar(bar);
  bar->addWidget(m_desktop->mail().editButton());

  QToolBar *address = new QToolBar(QStringLiteral("Address"), this);
  address->setObjectName(QStringLiteral("tlbUrlBox"));
  // The address box made in buildAddressBar moves into this band with its Go button beside it.
  address->addWidget(UrlBox);
  address->addWidget(m_addressBar->tlbUrlBox_Go);

  // The bands and the actions the tool bars' own menus offer go to ToolBarsController; the links
  // bar is the favorites controller's.
  ToolBarsController::Parts parts;
  parts.standard = bar;
  parts.address = address;
  parts.links = m_favorites->tlbLinks;
  parts.goButton = m_addressBar->tlbUrlBox_Go;
  parts.closeCurrent = m_closer->actFile_CloseCurPage;
  parts.closeUnavailable = m_closer->actFile_CloseAll_UnavailablePages;
  parts.closeExceptLocked = m_closer->actFile_CloseAll_ExceptLocked;
  parts.organizeLinks = m_favorites->actOther_OrganizeLinks;
  parts.refreshHistoryMenu = m_favorites->actOther_RefreshHisMenu;
  m_toolBars = new ToolBarsController(this, parts, this);
  // Placed before the first item of View. If View were empty, value(0) would give null and Qt
  // would append the sub-menu instead.
  m_viewMenu->insertMenu(m_viewMenu->actions().value(0), m_toolBars->toolBarMenu());
  // The logo's throbber turns with TabManager's signal, which TabCycler's own signal also feeds
  // (see buildTabCommands).
  connect(m_tabs, &TabManager::throbberChanged, m_toolBars->logoPanel()->throbber(),
          &Throbber::setActive);
}
