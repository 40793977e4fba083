#pragma once

#include <QMainWindow>
#include <QStringList>

#include <memory>

class QAction;
class QLabel;
class AddressBar;
class QTabWidget;
class NewTabActions;
class DownloadActions;
class InputRouter;
class MainWindowLayout;
class PageEventHandlers;
class PopupFilter;
class TovSecurity;
class TovStatusBar;
class TovURLBox;
class Shutdown;
class SingleInstance;
class TabCloser;
class Startup;
class TabManager;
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
  Startup &startup() const { return *m_startup; }
  PageEventHandlers &pageEvents() const { return *m_pageEvents; }
  MainWindowLayout &layout() const { return *m_layout; }
  Shutdown &shutdown() const { return *m_shutdown; }
  PopupFilter &popupFilter() const { return *m_popups; }
  AddressBar &addressBar() const { return *m_addressBar; }
  TovStatusBar *statusBar1() const { return StatusBar1; }
  bool startupDone() const { return m_startupDone; }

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
  void buildActions();
  void buildToolBar();
  void buildStatusBar();
  void buildPageEvents();  // page-event handlers, their options and the status bar
  void buildWebViewHost(); // Options > Current Page Download, input routing
  // The close, lock and undo commands in their menus.
  void buildClosing();
  // The popup filter: its list, its dialogs and the Tools menu commands.
  void buildPopupFilter();
  void DeferredStartup();
  void runCloseSequence();

  TovOptions &m_options;
  SingleInstance *m_instance;
  QStringList m_args;

  QTabWidget *pgcWebBrowser = nullptr;
  TabManager *m_tabs = nullptr;
  NewTabActions *m_newTab = nullptr;
  DownloadActions *m_download = nullptr;
  InputRouter *m_input = nullptr;
  Startup *m_startup = nullptr;
  TabCloser *m_closer = nullptr;
  MainWindowLayout *m_layout = nullptr;
  Shutdown *m_shutdown = nullptr;
  PopupFilter *m_popups = nullptr;

  TovURLBox *UrlBox = nullptr;
  AddressBar *m_addressBar = nullptr;
  QAction *actGo_Back = nullptr;
  QAction *actGo_Forward = nullptr;
  QAction *actGo_Stop = nullptr;
  QAction *actGo_Refresh = nullptr;
  QAction *actGo_Home = nullptr;
  QAction *actFile_Close = nullptr;
  TovStatusBar *StatusBar1 = nullptr;
  // The handlers hold on to the zone rules: declared after them, gone before.
  std::unique_ptr<TovSecurity> ovSecurity1;
  std::unique_ptr<PageEventHandlers> m_pageEvents;
  QAction *actOptions_NoScriptMsg = nullptr;
  QAction *actOptions_DisableStatusBarTextEffect = nullptr;

  bool m_startupDone = false;
};
