#include "app/TFrmMain.h"

#include "app/DesktopController.h"
#include "app/DownloadsController.h"
#include "app/FavoritesController.h"
#include "app/FullScreenController.h"
#include "app/LanguageMenu.h"
#include "app/MainWindowLayout.h"
#include "app/OfflineSwitch.h"
#include "app/PageFileCommands.h"
#include "app/Shutdown.h"
#include "app/Startup.h"
#include "app/ToolBarsController.h"
#include "app/TraceCleaner.h"
#include "chrome/AccessibleNames.h"
#include "chrome/ActionIcons.h"
#include "chrome/NoticeArea.h"
#include "filter/PopupFilter.h"
#include "folders/HistoryRecorder.h"
#include "navigation/HistorySuggestions.h"
#include "options/OptionsController.h"
#include "platform/SingleInstance.h"
#include "settings/AppPaths.h"
#include "settings/DefaultLists.h"
#include "settings/IniFile.h"
#include "system/PermissionStore.h"
#include "system/TovSecurity.h"
#include "tabs/PageEventHandlers.h"
#include "tabs/SessionRecovery.h"
#include "tabs/TabManager.h"
#include "tabs/TabStripController.h"
#include "webview/DownloadManager.h"
#include "webview/EngineSetup.h"
#include "webview/InputRouter.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QTimer>

TFrmMain::TFrmMain(TovOptions &options, SingleInstance *instance, const QStringList &args,
                   QWidget *parent)
    : QMainWindow(parent), m_options(options), m_instance(instance), m_args(args) {
  setObjectName(QStringLiteral("FrmMain"));
  AccessibleNames::install();
  setWindowTitle(QStringLiteral("Kovra Browser"));
  resize(1024, 720);
  // The engine starts with its profile and launches its helper processes in
  // the background: started first, it gets on while the window is built.
  EngineSetup::profile();

  buildTabs();
  m_startup = new Startup(*m_tabs, m_options, this, this);
  // A fresh Browser.ini gets the default proxy and popup lists before
  // anything reads them.
  WriteMissingDefaultLists(IniPath());

  m_offline = new OfflineSwitch(*m_tabs, m_options, this);
  buildPageActions();
  buildAddressBar();
  buildStatusBar();
  buildPageEvents();
  buildWebViewHost();
  buildPopupFilter();
  buildPageQuestions();
  buildFavorites();
  buildTabCommands();
  buildTabStrip();
  buildEditCommands();
  buildHistory();
  m_downloads = new DownloadsController(this, StatusBar1);
  m_optionsDlg =
      new OptionsController(m_options, this, *m_popups, *m_addressBar, *m_tabStrip, this);
  m_pageFile = new PageFileCommands(*m_tabs, m_options, StatusBar1, this);
  m_language = new LanguageMenu(m_options, *m_tabs, this, this);
  m_fullScreen = new FullScreenController(this, m_options, pgcWebBrowser, *m_tabs, this);
  buildDesktop();
  buildMenuBar();
  buildWindowShortcuts();
  buildToolBars();
  ActionIcons::apply(this);
  // The layout finds the option actions by name, so they exist first. The
  // popup list goes into the same single write of Browser.ini as the layout
  // and the settings.
  m_layout = new MainWindowLayout(
      this,
      {.savePopupFilterList = [this](IniFile &ini) { m_popups->list().Save(ini); },
       .loadToolBars = [this](const IniFile &ini,
                              const WindowLayout &layout) { m_toolBars->load(ini, layout); },
       .saveToolBars = [this](IniFile &ini, WindowLayout &layout,
                              bool fullScreen) { m_toolBars->save(ini, layout, fullScreen); }},
      this);
  m_layout->Load();
  buildNavBar();
  Shutdown::Hooks exitHooks;
  exitHooks.runningDownloads = [this] { return m_downloads->manager().runningCount(); };
  exitHooks.clearOnExit = [this](int mode) { m_traces->ClearOnExit(mode); };
  m_shutdown =
      new Shutdown(*m_tabs, m_options, *m_layout, m_instance, this, std::move(exitHooks), this);
  m_recovery = new SessionRecovery(*m_tabs, AppPath(), this);

  connect(m_tabs, &TabManager::captionChanged, this, [this](const QString &caption) {
    setWindowTitle(caption);
    QGuiApplication::setApplicationDisplayName(QString());
  });
  connect(m_tabs, &TabManager::backForwardChanged, this, [this](bool back, bool forward) {
    actView_GoTo_Back->setEnabled(back);
    actView_GoTo_Forward->setEnabled(forward);
  });

  if (m_instance) {
    connect(m_instance, &SingleInstance::activationRequested, m_startup, &Startup::BringToFront);
    connect(m_instance, &SingleInstance::handOverReceived, m_startup, &Startup::HandOverReceived);
  }

  // The deferred start-up runs once the window exists and the loop turns.
  QTimer::singleShot(0, this, &TFrmMain::DeferredStartup);
}

TFrmMain::~TFrmMain() {
  // Input arriving while the window comes down must not reach a half-gone
  // tab list.
  qApp->removeEventFilter(m_input);
  runCloseSequence();
}

HistoryStore &TFrmMain::history() const {
  return m_history->store();
}

DownloadManager &TFrmMain::downloads() const {
  return m_downloads->manager();
}

DownloadsWindow *TFrmMain::downloadsWindow() const {
  return m_downloads->list();
}

void TFrmMain::DeferredStartup() {
  // The language first: everything after speaks it.
  m_language->ApplyAtStartup();
  // Rows, side and colours of the strip, before the first pages open.
  m_tabStrip->ApplyLayout();
  m_favorites->UpdateLinksBandText();
  m_favorites->startLinksTimer();
  m_startup->OpenStartupPages(m_args);
  m_startup->CheckDefaultBrowser();
  m_tabs->RefreshActivePage();
  m_offline->NoticeIfStartedOffline(*m_notices);
  buildRecovery();
  m_startupDone = true;
  emit startupFinished();
}

void TFrmMain::closeEvent(QCloseEvent *event) {
  // The question may still be open when a termination signal closes the
  // window quietly; then that close stands.
  if (!m_shutdown->hasRun() && !m_shutdown->CloseQuery() && !m_shutdown->hasRun()) {
    event->ignore();
    return;
  }
  runCloseSequence();
  event->accept();
}

void TFrmMain::closeQuietly() {
  runCloseSequence();
  close();
}

void TFrmMain::runCloseSequence() {
  if (m_shutdown->hasRun())
    return;
  // The pages are about to be taken down: none of them opens a window now.
  m_popups->RefuseAllNewWindows();
  m_shutdown->Run();
  // Closed in order: nothing to recover at the next start.
  m_recovery->EndCleanly();
  emit closed();
}
