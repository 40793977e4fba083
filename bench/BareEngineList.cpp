// The floor for the list benchmark: the least a program on this engine does
// to show many pages as tabs. One window, a tab widget with one view per
// address, one persistent named profile laid out as the browser lays out its
// own, and the same process-wide engine set-up as the browser (and as
// BareEngine.cpp). It links the engine only, none of the browser's code.
//
//   kovra-bench-bare-list URL...
//
// The profile lives in $KOVRA_HOME (else the current folder). Prints
// "KOVRA-ALL-LOADED <n>" once every page has finished loading, then runs on
// until it is terminated, so the memory of its processes can be measured.

#include "BareEngineSetup.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <cstdio>

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fputs("usage: kovra-bench-bare-list URL...\n", stderr);
    return 64;
  }
  PrepareBareProcess();
  QApplication app(argc, argv);
  QString base = qEnvironmentVariable("KOVRA_HOME", QDir::currentPath());
  base = QDir::cleanPath(QDir(base).absolutePath()) + QStringLiteral("/WebProfile/");

  QWebEngineProfile *profile = MakeBareProfile(base, &app);

  const int count = argc - 1;
  int loaded = 0;
  {
    QTabWidget tabs;
    QList<QWebEnginePage *> pages;
    for (int i = 1; i < argc; ++i) {
      auto *view = new QWebEngineView;
      auto *page = new QWebEnginePage(profile, view);
      view->setPage(page);
      pages << page;
      bool *done = new bool(false);
      QObject::connect(page, &QWebEnginePage::loadFinished, &app, [done, &loaded, count] {
        if (*done)
          return;
        *done = true;
        if (++loaded == count) {
          std::printf("KOVRA-ALL-LOADED %d\n", loaded);
          std::fflush(stdout);
        }
      });
      QObject::connect(page, &QObject::destroyed, [done] { delete done; });
      tabs.addTab(view, QString::number(i));
      view->setUrl(QUrl::fromUserInput(QString::fromLocal8Bit(argv[i])));
    }
    tabs.resize(1024, 720);
    tabs.show();
    app.exec();
    for (QWebEnginePage *page : pages)
      delete page;
  }
  return 0;
}
