#pragma once

#include <QObject>

#include <functional>

class MainWindowLayout;
class QWidget;
class SingleInstance;
class TabManager;
struct TovOptions;

// How the main window closes: the question, then the sequence that leaves
// everything on disk for the next start and takes the pages down.
class Shutdown : public QObject {
  Q_OBJECT
public:
  struct Hooks {
    // Clears browsing traces at exit as Close_ClearHistory_Mode says (the
    // window hands it the trace cleaner's ClearOnExit).
    std::function<void(int mode)> clearOnExit;
    // How many downloads are still running: exiting cancels them, so the
    // close question asks about them first.
    std::function<int()> runningDownloads;
  };

  // `instance` may be null (no single-instance channel, as in tests).
  Shutdown(TabManager &tabs, TovOptions &options, MainWindowLayout &layout,
           SingleInstance *instance, QWidget *window, Hooks hooks = {}, QObject *parent = nullptr);

  Hooks &hooks() { return m_hooks; }

  // The close question, asked when ConfirmCloseApp is on and a tab exists.
  // A checked "Don't ask me again" turns ConfirmCloseApp off, even with the
  // answer No. Returns whether the window may close; when it may, a running
  // list-open stops.
  bool CloseQuery();

  // The close sequence, once; later calls do nothing. In order: a running
  // list-open stops, the window hides, the single-instance channel closes
  // (a start from now on is a new running instance), the layout and the
  // settings are saved, "LastVisited" is written when StartUpMode is 4,
  // browsing traces are cleared as configured, and every page is taken down
  // quietly. A process that handed its addresses over never gets here: it
  // ends before any window exists, so it writes nothing.
  void Run();
  bool hasRun() const { return m_ran; }

private:
  TabManager &m_tabs;
  TovOptions &m_options;
  MainWindowLayout &m_layout;
  SingleInstance *m_instance;
  QWidget *m_window;
  Hooks m_hooks;
  bool m_ran = false;
};
