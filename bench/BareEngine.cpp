// The floor for the start-up benchmark: the least a program on this engine
// does to show one page. One window, one view, one persistent named profile
// laid out as the browser lays out its own, and the same process-wide engine
// set-up (sandbox rule, shared GL contexts, command-line flags). It links the
// engine only, none of the browser's code.
//
//   kovra-bench-bare-engine URL [PROFILE-FOLDER]
//
// The profile folder defaults to $KOVRA_HOME, then to a folder in the current
// directory. Prints "KOVRA-LOADED <url>" once the page has loaded and exits
// with 0; exits with 2 when the load fails.

#include "BareEngineSetup.h"

#include <QApplication>
#include <QDir>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWebEnginePage>

#include <cstdio>

namespace {

QString profileFolder(int argc, char **argv) {
  QString base;
  if (argc > 2)
    base = QString::fromLocal8Bit(argv[2]);
  else if (qEnvironmentVariableIsSet("KOVRA_HOME"))
    base = qEnvironmentVariable("KOVRA_HOME");
  else
    base = QDir::currentPath() + QStringLiteral("/bare-engine-profile");
  QDir().mkpath(base);
  return QDir::cleanPath(QDir(base).absolutePath()) + QLatin1Char('/');
}

} // namespace

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fputs("usage: kovra-bench-bare-engine URL [PROFILE-FOLDER]\n", stderr);
    return 64;
  }
  PrepareBareProcess();
  QApplication app(argc, argv);
  const QString base = profileFolder(argc, argv) + QStringLiteral("WebProfile/");

  QWebEngineProfile *profile = MakeBareProfile(base, &app);

  int result = 0;
  {
    QWebEngineView view;
    auto *page = new QWebEnginePage(profile, &view);
    view.setPage(page);
    QObject::connect(page, &QWebEnginePage::loadFinished, &app, [page, &result](bool ok) {
      const QString url = page->url().toString();
      if (url.isEmpty() || url == QLatin1String("about:blank"))
        return;
      std::printf("KOVRA-LOADED %s\n", qPrintable(url));
      std::fflush(stdout);
      result = ok ? 0 : 2;
      QCoreApplication::exit(result);
    });
    view.resize(1024, 720);
    view.setUrl(QUrl::fromUserInput(QString::fromLocal8Bit(argv[1])));
    view.show();
    app.exec();
    // The page goes before its profile.
    delete page;
  }
  return result;
}
