#pragma once

#include <QMainWindow>
#include <QStringList>

#include <memory>

class QAction;
class QLabel;
class AddressBar;
class QTabWidget;
class NewTabActions;
class OfflineSwitch;
class OptionsController;
class PageFileCommands;
class DownloadActions;
class DownloadManager;
class DownloadsWindow;
class DownloadsController;
class DesktopController;
class EditCommands;
class GroupsController;
class QMenu;
class InputRouter;
class LanguageMenu;
class MainWindowLayout;
class NoticeArea;
class PageCommands;
class PageEventHandlers;
class PageQuestions;
class PermissionStore;
class SessionRecovery;
class PopupFilter;
class TovSecurity;
class TovStatusBar;
class TovURLBox;
class Shutdown;
class SingleInstance;
class TabCloser;
class TabCycler;
class TabSleeper;
class EncodingMenu;
class FavoritesController;
class FullScreenController;
class HelpMenu;
class GoCommands;
class OpenCommands;
class HistoryRecorder;
class HistoryStore;
class HistorySuggestions;
class TabPopupMenu;
class UrlListCommands;
class ExternalTools;
class TabStripController;
class TovPageControl;
class TabsMenu;
class Startup;
class TraceCleaner;
class ToolBarsController;
class TabManager;
class NavBarController;
struct TovOptions;

// The main window and the composition root: it builds the window's parts and
// hands each controller what it drives. Behaviour lives in the controllers.
class TFrmMain : public QMainWindow {
  Q_OBJECT
public:
  // `instance` may be null (tests without a single-instance channel);
  // `args` are this process's own arguments, opened by the deferred start-up.
  TFrmMain(TovOptions &options, SingleInstance *instance, const QStringList &args,
           QWidget *parent = nullptr);
  ~TFrmMain() override;

  TabManager &tabs() const { return *m_tabs; }
  TabStripController &tabStrip() const { return *m_tabStrip; }
  Startup &startup() const { return *m_startup; }
  PageEventHandlers &pageEvents() const { return *m_pageEvents; }
  MainWindowLayout &layout() const { return *m_layout; }
  Shutdown &shutdown() const { return *m_shutdown; }
  PopupFilter &popupFilter() const { return *m_popups; }
  AddressBar &addressBar() const { return *m_addressBar; }
  TovStatusBar *statusBar1() const { return StatusBar1; }
  bool startupDone() const { return m_startupDone; }
  FavoritesController &favorites() const { return *m_favorites; }
  NavBarController &navBar() const { return *m_navBar; }
  HistoryStore &history() const;
  PageQuestions &pageQuestions() const { return *m_questions; }
  SessionRecovery &recovery() const { return *m_recovery; }
  DownloadManager &downloads() const;
  DownloadsWindow *downloadsWindow() const;
  // Above the pages: notices of the window rather than of one page.
  NoticeArea *notices() const { return m_notices; }

  // Closes without asking (termination signals, tests): the close sequence
  // runs as for an ordinary close.
  void closeQuietly();

signals:
  void startupFinished();
  // The close sequence has run: settings saved, pages taken down.
  void closed();

protected:
  void closeEvent(QCloseEvent *event) override;

private:
  // The parts, in the order they are made; each hands its actions to the
  // menus below.
  // The notices, the pages and the tab list with the commands every other
  // part uses: opening and closing tabs (TFrmMainBuild.cpp, with the parts
  // below up to the desktop).
  void buildTabs();
  void buildPageActions(); // Back, Forward, Stop, Refresh, Home; Open Link, Open File
  void buildAddressBar();
  void buildStatusBar();
  void buildPageEvents();  // page-event handlers, their options and the status bar
  void buildWebViewHost(); // Options > Current Page Download, input routing
  // The popup filter: its list and its dialogs.
  void buildPopupFilter();
  // Sign-ins, certificate errors and permission questions of the pages.
  void buildPageQuestions();
  // The recovery file, and the offer to restore a crashed run's tabs; after
  // the deferred start-up has opened the first tabs.
  void buildRecovery();
  // The commands on the set of tabs, the tab pop-up menu and the Tabs menu.
  void buildTabCommands();
  // Favorites and History menus, the links bar (FavoritesController).
  void buildFavorites();
  // The history: its store, the recording of visits, address completion
  // from it.
  void buildHistory();
  // The tab strip's clicks, drops, hints and scroll buttons.
  void buildTabStrip();
  // Edit > Cut, Copy, Paste, Select All and Find with its strip under the
  // pages; View > Text Size.
  void buildEditCommands();
  // The browser on the desktop: zones, clearing traces, Internet options.
  void buildDesktop();
  // The navigation bar at the left, its keys and its View sub-menu, with the
  // layout's keys (TFrmMainNavBar.cpp); after the layout is loaded.
  void buildNavBar();

  // The menu bar, left to right, and the tool bars (TFrmMainMenus.cpp); each
  // menu once, from the parts above.
  // Tabs comes whole from TabsMenu, Favorites and History from the
  // FavoritesController; the others are built here.
  void buildMenuBar();
  void buildFileMenu();    // NewTabActions, PageFileCommands, TabCloser, OfflineSwitch
  void buildEditMenu();    // EditCommands, TabCloser (undo)
  void buildViewMenu();    // TabCycler, PageCommands, EditCommands
  void buildOptionsMenu(); // AddressBar, PageEventHandlers, DownloadActions, TabCloser
  void buildToolsMenu();   // PopupFilter, FavoritesController, DownloadsController
  // Keys of actions in no menu of the bar.
  void buildWindowShortcuts();
  void buildToolBars(); // the bands: menu, standard buttons, address, links

  void DeferredStartup();
  void runCloseSequence();

  TovOptions &m_options;
  SingleInstance *m_instance;
  QStringList m_args;

  TovPageControl *pgcWebBrowser = nullptr;
  NoticeArea *m_notices = nullptr;
  TabStripController *m_tabStrip = nullptr;
  TabManager *m_tabs = nullptr;
  NewTabActions *m_newTab = nullptr;
  OfflineSwitch *m_offline = nullptr;     // File > Work Offline, the notice at start
  PageFileCommands *m_pageFile = nullptr; // saving, printing, properties of the page
  DownloadActions *m_download = nullptr;
  InputRouter *m_input = nullptr;
  Startup *m_startup = nullptr;
  TabCloser *m_closer = nullptr;
  MainWindowLayout *m_layout = nullptr;
  Shutdown *m_shutdown = nullptr;
  PopupFilter *m_popups = nullptr;
  std::unique_ptr<PermissionStore> m_permissions;
  PageQuestions *m_questions = nullptr;
  SessionRecovery *m_recovery = nullptr;
  TabCycler *m_cycler = nullptr;
  TabSleeper *m_sleeper = nullptr;
  EncodingMenu *m_encoding = nullptr;
  FavoritesController *m_favorites = nullptr;
  NavBarController *m_navBar = nullptr;
  GroupsController *m_groups = nullptr;
  HistoryRecorder *m_history = nullptr;
  // Asked by the address box, which never asks while the window comes down.
  std::unique_ptr<HistorySuggestions> m_historySuggestions;
  TabPopupMenu *m_tabPopup = nullptr;
  UrlListCommands *m_urlLists = nullptr;
  ExternalTools *m_extTools = nullptr;
  TabsMenu *m_tabsMenu = nullptr;
  PageCommands *m_pageCommands = nullptr;
  EditCommands *m_edit = nullptr;
  DownloadsController *m_downloads = nullptr;
  std::unique_ptr<TraceCleaner> m_traces;
  DesktopController *m_desktop = nullptr;       // zones, clearing, Internet options, mail
  OptionsController *m_optionsDlg = nullptr;    // the options dialog and its openers
  LanguageMenu *m_language = nullptr;           // View > Languages, the language at start-up
  ToolBarsController *m_toolBars = nullptr;     // the bands, the logo panel, View > ToolBar
  FullScreenController *m_fullScreen = nullptr; // View > Full Screen, Status Bar
  HelpMenu *m_help = nullptr;

  TovURLBox *UrlBox = nullptr;
  AddressBar *m_addressBar = nullptr;
  QAction *actView_GoTo_Back = nullptr;
  QAction *actView_GoTo_Forward = nullptr;
  GoCommands *m_go = nullptr;
  OpenCommands *m_open = nullptr;
  QAction *actFile_Close = nullptr;
  TovStatusBar *StatusBar1 = nullptr;
  // The handlers hold on to the zone rules: declared after them, gone before.
  std::unique_ptr<TovSecurity> ovSecurity1;
  std::unique_ptr<PageEventHandlers> m_pageEvents;
  QAction *actOptions_NoScriptMsg = nullptr;
  QAction *actOptions_DisableStatusBarTextEffect = nullptr;

  QMenu *m_fileMenu = nullptr;
  QMenu *m_editMenu = nullptr;
  QMenu *m_viewMenu = nullptr;
  QMenu *m_optionsMenu = nullptr;
  QMenu *m_toolsMenu = nullptr;

  bool m_startupDone = false;
};
