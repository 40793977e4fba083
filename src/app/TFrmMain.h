#pragma once

#include <QMainWindow>
#include <QStringList>

class QAction;
class QLabel;
class QLineEdit;
class QTabWidget;
class NewTabActions;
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
  void DeferredStartup();
  void UrlBoxEntered();
  void runCloseSequence();

  TovOptions &m_options;
  SingleInstance *m_instance;
  QStringList m_args;

  QTabWidget *pgcWebBrowser = nullptr;
  TabManager *m_tabs = nullptr;
  NewTabActions *m_newTab = nullptr;
  Startup *m_startup = nullptr;

  QLineEdit *UrlBox = nullptr;
  QAction *actGo_Back = nullptr;
  QAction *actGo_Forward = nullptr;
  QAction *actGo_Stop = nullptr;
  QAction *actGo_Refresh = nullptr;
  QAction *actGo_Home = nullptr;
  QAction *actFile_CloseCurrent = nullptr;
  QAction *actFile_Exit = nullptr;
  QLabel *m_statusText = nullptr;
  QLabel *m_progressText = nullptr;
  QLabel *m_tabCountText = nullptr;

  bool m_startupDone = false;
  bool m_closed = false;
};
