#pragma once

#include <QMainWindow>
#include <QStringList>

#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QTabWidget;
class NewTabActions;
class DownloadActions;
class InputRouter;
class PageEventHandlers;
class TovSecurity;
class TovStatusBar;
class SingleInstance;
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
  void buildPageEvents(); // page-event handlers, their options and the status bar
  void saveOptionSwitches();
  void buildWebViewHost(); // Options > Current Page Download, input routing
  void DeferredStartup();
  void UrlBoxEntered();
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

  QLineEdit *UrlBox = nullptr;
  QAction *actGo_Back = nullptr;
  QAction *actGo_Forward = nullptr;
  QAction *actGo_Stop = nullptr;
  QAction *actGo_Refresh = nullptr;
  QAction *actGo_Home = nullptr;
  QAction *actFile_CloseCurrent = nullptr;
  QAction *actFile_Exit = nullptr;
  TovStatusBar *StatusBar1 = nullptr;
  // The handlers hold on to the zone rules: declared after them, gone before.
  std::unique_ptr<TovSecurity> ovSecurity1;
  std::unique_ptr<PageEventHandlers> m_pageEvents;
  QAction *actOptions_NoScriptMsg = nullptr;
  QAction *actOptions_DisableStatusBarTextEffect = nullptr;

  bool m_startupDone = false;
  bool m_closed = false;
};
