#pragma once

#include "BenchProfile.h"
#include "app/TFrmMain.h"
#include "settings/AppPaths.h"
#include "settings/TovOptions.h"
#include "webview/EngineSetup.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

// A benchmark process around the real window: a temporary profile, the
// engine prepared before the application, the settings of a fresh profile
// with no question at start-up.
class BenchWindowProcess {
public:
  BenchWindowProcess(int &argc, char **argv) {
    UseBenchProfile(m_home);
    EngineSetup::prepareProcess();
    m_app = std::make_unique<QApplication>(argc, argv);
    InitAppPaths(QString());
    LoadSettings();
    Options.AskDefaultBrowserMode = 2;
  }

  // The window opening `urls`, shown at the size every harness measures at.
  static std::unique_ptr<TFrmMain> showWindow(const QStringList &urls) {
    auto window = std::make_unique<TFrmMain>(Options, nullptr, urls);
    window->resize(1024, 720);
    window->show();
    return window;
  }

  // Runs the registered benchmarks, then closes the window as the user would.
  static int run(int &argc, char **argv, TFrmMain &window) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window.closeQuietly();
    return 0;
  }

private:
  QTemporaryDir m_home;
  std::unique_ptr<QApplication> m_app;
};
