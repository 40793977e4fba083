// Save All Pages with 100 loaded tabs, in the real main window: the window
// must keep answering while the pages are written (no step on its thread
// longer than 50 ms), and every file must be complete when the command
// reports it is done.
//
// A 10 ms timer probes the window's thread while the save runs; its largest
// lateness is the longest step anyone took on that thread (ours and the
// engine's together), so it bounds ours from above. Counters:
//   longest_step_ms  the probe's largest lateness over the save
//   first_step_ms    the command's own step: folder chosen to pages asked
//   dialog_close_ms  the folder chooser closing (the toolkit's, not ours)
//   total_ms         from the command to "done"
//   complete_files   files whose page ends with its own last line (of 100)
#include "BenchWindow.h"
#include "Wait.h"
#include "app/PageFileCommands.h"
#include "app/TFrmMain.h"
#include "settings/AppPaths.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"
#include "webview/EngineSetup.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {
constexpr int kTabs = 100;

// Page N: a title of its own, some 20 KB of text, and a last line that only
// a complete file holds.
QByteArray pageBody(const QByteArray &n) {
  QByteArray body = "<html><head><title>Page " + n + "</title></head><body>";
  for (int i = 0; i < 200; ++i)
    body += "<p>Paragraph " + QByteArray::number(i) + " of page " + n +
            ", long enough to be worth saving.</p>\n";
  return body + "<p id=end>end of page " + n + "</p></body></html>";
}

class PageServer : public QTcpServer {
public:
  PageServer() {
    connect(this, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket *s = nextPendingConnection()) {
        connect(s, &QTcpSocket::readyRead, s, [s] {
          const QByteArray path = s->readAll().split(' ').value(1);
          const QByteArray body = path.startsWith("/p") ? pageBody(path.mid(2)) : QByteArray();
          s->write((body.isEmpty() ? "HTTP/1.0 404 Not Found" : "HTTP/1.0 200 OK") +
                   QByteArray("\r\nContent-Type: text/html\r\nContent-Length: ") +
                   QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
          s->disconnectFromHost();
        });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
  }
};

TFrmMain *g_window = nullptr;

// The folder chooser that opens next picks `folder`; `accepted` starts when
// the user's choice is made.
// `closedAt` is the time on `accepted` when the dialog has gone and the
// command goes on.
void chooseFolder(const QString &folder, QElapsedTimer &accepted, qint64 &closedAt) {
  auto *poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, folder, &accepted, &closedAt] {
    auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
    if (!d || !d->isVisible())
      return;
    poll->stop();
    poll->deleteLater();
    d->selectFile(folder);
    QObject::connect(d, &QObject::destroyed, [&] { closedAt = accepted.elapsed(); });
    accepted.start();
    QMetaObject::invokeMethod(d, "accept");
  });
  poll->start(5);
}

int completeFiles(const QString &folder) {
  int complete = 0;
  const QStringList names = QDir(folder).entryList(QDir::Files);
  for (const QString &name : names) {
    QFile f(QDir(folder).filePath(name));
    if (!f.open(QIODevice::ReadOnly))
      continue;
    const QByteArray data = f.readAll();
    const QByteArray n = name.section(' ', 1).section('.', 0, 0).toLatin1();
    complete += data.contains("end of page " + n + "</p>") ? 1 : 0;
  }
  return complete;
}

void BM_SaveAll100Tabs(benchmark::State &state) {
  auto *commands = g_window->findChild<PageFileCommands *>("PageFileCommands");
  QAction *saveAll = g_window->findChild<QAction *>("actFile_SaveAll");
  double longest = 0, total = 0, first = 0, dialogClose = 0;
  int complete = 0;
  for (auto _ : state) {
    QTemporaryDir out;
    bool done = false;
    int completeAtDone = 0;
    QTimer probe;
    QElapsedTimer clock, tick;
    // Read at the very moment "done" is reported; the reading is the
    // bench's, not the window's, so the probe stops first.
    const auto c = QObject::connect(commands, &PageFileCommands::pagesSaved, [&] {
      probe.stop();
      total = double(clock.elapsed());
      done = true;
      completeAtDone = completeFiles(out.path());
    });
    qint64 closedAt = 0;
    chooseFolder(out.path(), clock, closedAt);
    saveAll->trigger();
    // The first step: from the dialog gone to the command handing the pages
    // to the engine (the dialog's own closing is the toolkit's). Then the
    // probe watches every step after it.
    qint64 late = clock.elapsed() - closedAt;
    first = double(late);
    dialogClose = double(closedAt);
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] { late = qMax(late, tick.restart() - 10); });
    tick.start();
    probe.start(10);
    WaitUntil([&] { return done; }, 120000);
    QObject::disconnect(c);
    longest = double(late);
    complete = completeAtDone;
  }
  state.counters["longest_step_ms"] = longest;
  state.counters["total_ms"] = total;
  state.counters["first_step_ms"] = first;
  state.counters["dialog_close_ms"] = dialogClose;
  state.counters["complete_files"] = complete;
}
BENCHMARK(BM_SaveAll100Tabs)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv) {
  BenchWindowProcess process(argc, argv);
  Options.ConfirmCloseApp = false;

  PageServer server;
  if (!server.listen(QHostAddress::LocalHost, 0))
    return 1;
  QStringList urls;
  for (int i = 1; i <= kTabs; ++i)
    urls << QStringLiteral("http://127.0.0.1:%1/p%2").arg(server.serverPort()).arg(i);
  const std::unique_ptr<TFrmMain> shown = BenchWindowProcess::showWindow(urls);
  TFrmMain &window = *shown;
  g_window = &window;
  const bool loaded = WaitUntil(
      [&] {
        const auto &pages = window.tabs().PageList();
        if (!window.startupDone() || pages.size() < kTabs)
          return false;
        int ready = 0;
        for (const TWBList *p : pages)
          ready += TabManager::IsPageComplete(p->WebView) &&
                   p->WebView->Title().startsWith(QLatin1String("Page "));
        return ready == kTabs;
      },
      300000);
  if (!loaded) {
    std::fputs("SaveAllBench: the pages did not load\n", stderr);
    return 1;
  }

  return BenchWindowProcess::run(argc, argv, window);
}
