// Reading a 2 MB page again in another encoding (View > Encoding > More >
// Cyrillic (KOI8-R)) against loading it the first time, in the real main
// window from a local server. Budget: the re-read under 1.5 x the first load
// (compare the two medians; manual time, one load per iteration).
#include "BenchWindow.h"
#include "app/TFrmMain.h"
#include "settings/AppPaths.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"
#include "webview/EngineSetup.h"
#include "webview/TovWebBrowser.h"

#include "Wait.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {
// About 2 MB of Russian in KOI8-R, the encoding named nowhere.
QByteArray bigPage() {
  // "Съешь же ещё этих мягких французских булок, да выпей чаю." in KOI8-R.
  const QByteArray line = "<p>\xF3\xDF\xC5\xDB\xD8 \xD6\xC5 \xC5\xDD\xA3 \xDC\xD4\xC9\xC8 "
                          "\xCD\xD1\xC7\xCB\xC9\xC8 \xC6\xD2\xC1\xCE\xC3\xD5\xDA\xD3\xCB\xC9\xC8 "
                          "\xC2\xD5\xCC\xCF\xCB, \xC4\xC1 \xD7\xD9\xD0\xC5\xCA \xDE\xC1\xC0.</p>\n";
  QByteArray page = "<!DOCTYPE html><html><head><title>big</title></head><body>\n";
  while (page.size() < 2 * 1024 * 1024)
    page += line;
  return page + "</body></html>\n";
}

// Serves the big page for any path, never to be cached.
class PageServer : public QTcpServer {
public:
  PageServer() : m_page(bigPage()) {
    connect(this, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket *s = nextPendingConnection()) {
        connect(s, &QTcpSocket::readyRead, s, [this, s] {
          if (!s->readAll().contains("\r\n\r\n"))
            return;
          s->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nCache-Control: no-store\r\n"
                   "Content-Length: " +
                   QByteArray::number(m_page.size()) + "\r\nConnection: close\r\n\r\n" + m_page);
          s->disconnectFromHost();
        });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
  }

private:
  QByteArray m_page;
};

TFrmMain *g_window = nullptr;
QString g_base;
QAction *g_koi8 = nullptr;
int g_page = 0;

TovWebBrowser *view() {
  return g_window->tabs().CurrentView();
}

bool waitLoaded(bool reread) {
  return WaitUntil(
      [&] {
        TovWebBrowser *v = view();
        return TabManager::IsPageComplete(v) &&
               v->LocationURL().startsWith(QLatin1String("kovra-charset:")) == reread;
      },
      60000);
}

// A page never seen before, loaded as the user opens it.
bool firstLoad() {
  view()->Navigate(g_base + QString::number(++g_page));
  return waitLoaded(false);
}

void BM_FirstLoad(benchmark::State &state) {
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    if (!firstLoad()) {
      state.SkipWithError("the page did not load");
      return;
    }
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
  }
}
BENCHMARK(BM_FirstLoad)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

void BM_RereadInKoi8r(benchmark::State &state) {
  for (auto _ : state) {
    if (!firstLoad()) {
      state.SkipWithError("the page did not load");
      return;
    }
    QElapsedTimer clock;
    clock.start();
    g_koi8->trigger();
    if (!waitLoaded(true)) {
      state.SkipWithError("the page was not read again");
      return;
    }
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
  }
}
BENCHMARK(BM_RereadInKoi8r)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv) {
  BenchWindowProcess process(argc, argv);

  PageServer server;
  if (!server.listen(QHostAddress::LocalHost, 0))
    return 1;
  g_base = QStringLiteral("http://127.0.0.1:%1/p/").arg(server.serverPort());
  const std::unique_ptr<TFrmMain> shown = BenchWindowProcess::showWindow({});
  TFrmMain &window = *shown;
  g_window = &window;
  if (!WaitUntil([&] { return window.startupDone() && view(); }, 30000))
    return 1;
  // The View menu builds "More" when it first opens.
  emit window.findChild<QMenu *>(QStringLiteral("pmView"))->aboutToShow();
  for (QAction *a : window.findChild<QMenu *>(QStringLiteral("pmiView_Encode_More"))->actions())
    if (a->text() == QLatin1String("Cyrillic (KOI8-R)"))
      g_koi8 = a;
  if (!g_koi8 || !firstLoad()) { // the engine's own start-up is no part of either figure
    std::fputs("EncodingBench: no KOI8-R item, or the page did not load\n", stderr);
    return 1;
  }

  return BenchWindowProcess::run(argc, argv, window);
}
