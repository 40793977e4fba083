// Many background tabs at rest: the CPU time all the browser's processes use
// while 100 loaded tabs sit in the background, with freezing on and off.
//
//   kovra-bench-sleep [--pages N] [--freeze-after S] [--measure S] [--kovra PATH]
//
// A small HTTP server on 127.0.0.1 serves N pages whose script runs a timer
// every 50 ms. The browser opens a still page and all of them from its
// command line; the first address takes the window's blank tab and stays the
// active one (a list opened together does not change the active tab), so the
// still page is in front and what is measured is the tabs in the background. It prints
// "KOVRA-ALL-LOADED" once they have loaded (KOVRA_REPORT_ALL_LOADED), and is left alone for
// FreezeAfterSeconds (S, default 300, the setting's default) plus a minute. Then the CPU time of
// the program and every process below it is read over the next --measure
// seconds (default 60). The same run goes once with FreezeBackgroundTabs on
// and once with it off; the target is on <= 0.10 x off.

#include "HarnessOptions.h"
#include "HarnessServer.h"
#include "ProcessStats.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstdio>

namespace {
QByteArray tickingPage(const QByteArray &n) {
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Ticking " + n +
         "</title></head><body><h1>Ticking page " + n +
         "</h1><p id=\"c\">0</p><script>let n = 0; const c = document.getElementById('c');"
         "setInterval(() => { c.textContent = ++n; }, 50);</script></body></html>";
}

double treeCpuMs(int root) {
  double sum = 0;
  for (int pid : processTree(root))
    sum += cpuMs(pid);
  return sum;
}

// CPU share (of one core, in %) over the measured span, or -1 when the run
// failed.
double runOnce(const QString &program, const QStringList &urls, bool freeze, int freezeAfter,
               int measure) {
  QTemporaryDir dir(QDir::tempPath() + "/kovra-sleep-XXXXXX");
  const QString root = dir.path();
  QProcessEnvironment env = runEnvironment(root);
  QFile ini(root + "/home/Browser.ini");
  if (!ini.open(QIODevice::WriteOnly))
    return -1;
  ini.write("[Option]\nFreezeBackgroundTabs=" + QByteArray(freeze ? "1" : "0") +
            "\nFreezeAfterSeconds=" + QByteArray::number(freezeAfter) +
            "\nDiscardBackgroundTabs=0\n[FirstRun]\nFirstRun=1\n");
  ini.close();
  env.insert("KOVRA_REPORT_ALL_LOADED", QString::number(urls.size()));
  QProcess proc;
  proc.setProcessEnvironment(env);
  proc.setStandardErrorFile(root + "/stderr.log");
  proc.start(program, urls);
  if (!proc.waitForStarted(10000))
    return -1;
  QElapsedTimer clock;
  clock.start();
  QByteArray out;
  while (!out.contains("KOVRA-ALL-LOADED ") && clock.elapsed() < 600'000) {
    if (!proc.waitForReadyRead(200) && proc.state() == QProcess::NotRunning)
      break;
    out += proc.readAllStandardOutput();
  }
  double share = -1;
  if (out.contains("KOVRA-ALL-LOADED ")) {
    QThread::sleep(static_cast<unsigned long>(freezeAfter + 60));
    const int pid = int(proc.processId());
    const double before = treeCpuMs(pid);
    QElapsedTimer span;
    span.start();
    QThread::sleep(static_cast<unsigned long>(measure));
    share = (treeCpuMs(pid) - before) * 100.0 / double(span.elapsed());
  }
  endProcessTree(proc, processTree(int(proc.processId())));
  return share;
}
} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  int pages = 100, freezeAfter = 300, measure = 60;
  QString program =
      QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../src/kovra-browser");
  const HarnessOptions options{
      {{"--pages", &pages}, {"--freeze-after", &freezeAfter}, {"--measure", &measure}},
      {{"--kovra", &program}}};
  if (!options.parse(app.arguments().mid(1), "kovra-bench-sleep [--pages N] [--freeze-after S] "
                                             "[--measure S] [--kovra PATH]"))
    return 64;
  HarnessServer server([](const QByteArray &path) {
    if (path.startsWith("/t/") && path.endsWith(".html"))
      return tickingPage(path.mid(3, path.size() - 8));
    if (path == "/still.html")
      return QByteArray("<!DOCTYPE html><title>Still</title><p>Nothing runs here.</p>");
    return QByteArray();
  });
  if (!server.start())
    return 71;
  QStringList urls{QString("http://127.0.0.1:%1/still.html").arg(server.port())};
  for (int i = 1; i <= pages; ++i)
    urls << QString("http://127.0.0.1:%1/t/%2.html").arg(server.port()).arg(i);
  std::printf("sleep: %d ticking pages, %d s after loading plus a minute, CPU over %d s\n", pages,
              freezeAfter, measure);
  std::fflush(stdout);
  const double on = runOnce(program, urls, true, freezeAfter, measure);
  std::printf("  freezing on   cpu %6.1f %% of a core\n", on);
  std::fflush(stdout);
  const double off = runOnce(program, urls, false, freezeAfter, measure);
  std::printf("  freezing off  cpu %6.1f %% of a core\n", off);
  server.stop();
  if (on < 0 || off <= 0)
    return 70;
  const double ratio = on / off;
  std::printf("  ratio %.3f  target <= 0.10  %s\n", ratio, ratio <= 0.10 ? "PASS" : "FAIL");
  return 0;
}
