// Switching between two loaded tabs: the window caption, the address box and
// every status bar panel must follow in under 5 ms of our own work. Two real
// pages from a tiny local server, in the real main window.
#include "BenchWindow.h"
#include "app/TFrmMain.h"
#include "chrome/TovStatusBar.h"
#include "settings/AppPaths.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"
#include "webview/EngineSetup.h"
#include "webview/TovWebBrowser.h"

#include "Wait.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPixmap>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>

namespace {
// Serves one small page for any path, titled after the path.
class PageServer : public QTcpServer {
public:
  PageServer() {
    connect(this, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket *s = nextPendingConnection()) {
        connect(s, &QTcpSocket::readyRead, s, [s] {
          const QByteArray req = s->readAll();
          const QByteArray path = req.split(' ').value(1);
          const QByteArray body = "<html><head><title>Page " + path +
                                  " &amp; more</title></head><body><p>" + path +
                                  "</p></body></html>";
          s->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                   QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
          s->disconnectFromHost();
        });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
  }
};

TFrmMain *g_window = nullptr;

// One switch as the tab strip causes it: the page control changes its page,
// the window refreshes everything that follows the active tab, and the status
// bar repaints at once (which also paints whatever else of the window the
// switch left dirty, the page area included).
void BM_TabSwitch(benchmark::State &state) {
  QTabWidget *pgc = g_window->tabs().pageControl();
  TovStatusBar *bar = g_window->statusBar1();
  int index = 0;
  for (auto _ : state) {
    index ^= 1;
    pgc->setCurrentIndex(index);
    g_window->tabs().RefreshActivePage();
    bar->repaint();
  }
}
BENCHMARK(BM_TabSwitch)->Unit(benchmark::kMicrosecond);

// Our own work alone: the page control has already switched pages; the
// window follows the new tab and the status bar draws its eight panels (into
// a pixmap, so the flush of the engine's page area is not counted).
void BM_RefreshActivePage(benchmark::State &state) {
  QTabWidget *pgc = g_window->tabs().pageControl();
  TovStatusBar *bar = g_window->statusBar1();
  QPixmap canvas(bar->size());
  int index = 0;
  for (auto _ : state) {
    state.PauseTiming();
    index ^= 1;
    pgc->setCurrentIndex(index);
    state.ResumeTiming();
    g_window->tabs().RefreshActivePage();
    bar->render(&canvas);
  }
}
BENCHMARK(BM_RefreshActivePage)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char **argv) {
  BenchWindowProcess process(argc, argv);

  PageServer server;
  if (!server.listen(QHostAddress::LocalHost, 0))
    return 1;
  const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort());
  const std::unique_ptr<TFrmMain> shown =
      BenchWindowProcess::showWindow({base + "one", base + "two"});
  TFrmMain &window = *shown;
  g_window = &window;
  const bool loaded = WaitUntil(
      [&] {
        const auto &pages = window.tabs().PageList();
        return window.startupDone() && pages.size() == 2 &&
               TabManager::IsPageComplete(pages[0]->WebView) &&
               TabManager::IsPageComplete(pages[1]->WebView) &&
               !pages[1]->WebView->Title().isEmpty();
      },
      30000);
  if (!loaded) {
    std::fputs("TabSwitchBench: the two pages did not load\n", stderr);
    return 1;
  }

  return BenchWindowProcess::run(argc, argv, window);
}
