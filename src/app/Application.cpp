#include "app/Application.h"

#include "app/MemoryTrim.h"
#include "app/Startup.h"
#include "app/TFrmMain.h"
#include "chrome/HintWindow.h"
#include "chrome/IconOnFirstUse.h"
#include "i18n/TFrmLanguages.h"
#include "platform/ProgramInfo.h"
#include "platform/SingleInstance.h"
#include "platform/UnixSignals.h"
#include "settings/AppPaths.h"
#include "settings/TovOptions.h"
#include "system/DefaultBrowser.h"
#include "tabs/TabManager.h"
#include "webview/EngineSetup.h"
#include "webview/TovWebBrowser.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QStringList>

#include <cstdio>
#include <memory>

// The icon's resources live in a static library; the macro must be used from
// the global namespace.
static void initProgramIcon() {
  Q_INIT_RESOURCE(ProgramIcon);
}

namespace {
QString executableDir() {
  const QFileInfo exe(QStringLiteral("/proc/self/exe"));
  return exe.exists() ? QFileInfo(exe.symLinkTarget()).absolutePath() : QString();
}

// For the start-up benchmark: print a line and end once the first page that
// is not blank has loaded.
void exitOnFirstLoad(TabManager &tabs) {
  QObject::connect(&tabs, &TabManager::pageCreated, &tabs, [](TovWebBrowser *view) {
    QObject::connect(view, &TovWebBrowser::documentCompleted, view, [](const QString &url) {
      if (url.isEmpty() || url == QLatin1String("about:blank"))
        return;
      std::printf("KOVRA-LOADED %s\n", qPrintable(url));
      std::fflush(stdout);
      QCoreApplication::exit(0);
    });
  });
}

// For the list benchmark: print a line once `count` tabs hold loaded pages
// that are not blank. The program goes on running, so the memory of its
// processes can be measured in that state; a termination signal ends it.
void reportAllLoaded(TabManager &tabs, int count) {
  auto reported = std::make_shared<bool>(false);
  QObject::connect(
      &tabs, &TabManager::pageCreated, &tabs, [&tabs, count, reported](TovWebBrowser *view) {
        QObject::connect(view, &TovWebBrowser::documentCompleted, view, [&tabs, count, reported] {
          if (*reported)
            return;
          int loaded = 0;
          for (const TWBList *page : tabs.PageList()) {
            const QString url = page->WebView->LocationURL();
            if (TabManager::IsPageComplete(page->WebView) && !url.isEmpty() &&
                url != QLatin1String("about:blank"))
              ++loaded;
          }
          if (loaded < count)
            return;
          *reported = true;
          std::printf("KOVRA-ALL-LOADED %d\n", loaded);
          std::fflush(stdout);
        });
      });
}
} // namespace

int Application::run(int argc, char **argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i)
    args << QString::fromLocal8Bit(argv[i]);

  switch (ProgramInfo::requested(args)) {
  case ProgramInfo::Request::Help:
    std::fputs(qPrintable(ProgramInfo::helpText()), stdout);
    return 0;
  case ProgramInfo::Request::Version:
    std::fputs(qPrintable(ProgramInfo::versionText(EngineSetup::engineVersion())), stdout);
    return 0;
  case ProgramInfo::Request::None:
    break;
  }

  InitAppPaths(executableDir());

  // The maintenance call: give up the default-browser registration, open no
  // window. Only the exact, lower-case switch counts.
  if (!args.isEmpty() && args.first() == QLatin1String("/x")) {
    if (DefaultBrowser::IsDefaultBrowser())
      DefaultBrowser::UnregisterAsDefaultBrowser();
    return 0;
  }

  EngineSetup::prepareProcess();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kovra Browser"));
  QApplication::setOrganizationName(QStringLiteral("Kovra"));
  // The desktop matches windows to the installed entry by this name.
  QApplication::setDesktopFileName(QStringLiteral("kovra-browser"));
  initProgramIcon();
  // Read when the desktop asks for it: some never do.
  QApplication::setWindowIcon(IconOnFirstUse([] {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
      icon.addFile(QStringLiteral(":/program/%1.png").arg(size), QSize(size, size));
    return icon;
  }));
  // Every hint of the program, the tab hints among them, wakes up this soon.
  HintWindow::setApplicationWakeUpDelay(500);

  LoadSettings();

  SingleInstance instance(QStringLiteral("Orvia-OneInstance"), AppPath());
  // Relative file names mean this process's folder; make them absolute
  // before they may travel to another instance.
  const QStringList handOver = Startup::AbsoluteFileArguments(args, QDir::currentPath());
  if (instance.InitInstance(Options.AllowMultInst, true, true, handOver)) {
    // Handed over (or the running instance did not answer): this process
    // shows nothing and writes nothing.
    return instance.handOverFailed() ? 1 : 0;
  }

  // The very first run asks for the language before the window exists.
  AskLanguageOnFirstRun(Options);

  TFrmMain window(Options, &instance, args);
  // The window hides itself first thing when closing, so the application
  // cannot rely on "last window closed" to end the loop.
  QObject::connect(&window, &TFrmMain::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
  MemoryTrim memoryTrim(window.tabs());
  UnixSignals signalsWatcher;
  QObject::connect(&signalsWatcher, &UnixSignals::terminationRequested, &window,
                   [&window](int) { window.closeQuietly(); });
  if (qEnvironmentVariableIsSet("KOVRA_EXIT_ON_FIRST_LOAD"))
    exitOnFirstLoad(window.tabs());
  if (const int count = qEnvironmentVariableIntValue("KOVRA_REPORT_ALL_LOADED"); count > 0)
    reportAllLoaded(window.tabs(), count);
  window.show();
  return app.exec();
}
