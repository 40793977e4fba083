// Opening a list of pages as tabs: process start to every page loaded, and
// the memory of all the program's processes at that moment, the browser
// (OpenUrlList of its command line) against the bare engine program with one
// view per page (kovra-bench-bare-list), in the same run.
//
//   kovra-bench-openlist [--pages N] [--runs N] [--kovra PATH] [--bare PATH]
//
// A small HTTP server on 127.0.0.1 (a thread of its own) serves N distinct
// pages. Each round starts both programs one after the other, the order
// swapped every round, with fresh profile folders. Time runs from just before
// the spawn to the program's "KOVRA-ALL-LOADED" line (the browser prints it
// with KOVRA_REPORT_ALL_LOADED=N). Then the proportional set size (Pss of
// /proc/<pid>/smaps_rollup) of the program and every process below it (the
// engine's zygote, renderers, utility processes) is summed, and the program is
// terminated. Targets: time <= 1.2 x floor, memory <= 1.1 x floor (medians).
//
// --restore: the pages come back as the last visited ones instead (the
// browser starts with StartUpMode 4 and a LastVisited group of the N pages,
// no command line), against the bare program showing the first page only:
// the start of someone who left N tabs open yesterday. Tabs that wait to be
// shown count as loaded, so the line comes once the active page is. Targets:
// time <= 1.15 x, memory <= 1.5 x that floor.

#include "HarnessServer.h"
#include "ProcessStats.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <vector>

#include <unistd.h>

namespace {
constexpr int kKillAfterMs = 300'000;

QByteArray page(const QByteArray &n) {
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>List page " + n +
         "</title><style>body{font-family:sans-serif;margin:2em}</style></head><body>"
         "<h1>List page " +
         n +
         "</h1><p>A small local page with a table and a script.</p>"
         "<table><tr><td>one</td><td>two</td></tr><tr><td>three</td><td>four</td></tr></table>"
         "<p id=\"s\">script not run</p>"
         "<script>document.getElementById('s').textContent='script ran';</script>"
         "</body></html>";
}

struct Program {
  QString label, path;
  std::vector<double> ms, mb, processes, cpu, mainCpu;
};

// The browser's profile for --restore: the pages as the last visited group.
void writeRestoreProfile(const QString &home, const QStringList &urls) {
  QFile ini(home + "/Browser.ini");
  if (ini.open(QIODevice::WriteOnly))
    ini.write("[Option]\nStartUpMode=4\n[FirstRun]\nFirstRun=1\n");
  QDir().mkpath(home + "/Groups");
  QFile group(home + "/Groups/LastVisited");
  if (!group.open(QIODevice::WriteOnly))
    return;
  group.write("[Group]\r\n");
  for (int i = 0; i < urls.size(); ++i)
    group.write(QByteArray::number(i + 1) + "=" + urls.at(i).toUtf8() + "\r\n");
}

bool runOnce(Program &p, const QStringList &urls, bool restore, QString &error) {
  QTemporaryDir dir(QDir::tempPath() + "/kovra-openlist-" + p.label + "-XXXXXX");
  const QString root = dir.path();
  QProcessEnvironment env = runEnvironment(root);
  // The first run's language question is answered: the runs measure starts.
  QFile ini(root + "/home/Browser.ini");
  if (ini.open(QIODevice::WriteOnly))
    ini.write("[FirstRun]\nFirstRun=1\n");
  QStringList args = urls;
  if (restore && p.label == "kovra") {
    writeRestoreProfile(root + "/home", urls);
    args.clear();
  } else if (restore) {
    args = urls.mid(0, 1); // the floor: one page
  }
  env.insert("KOVRA_REPORT_ALL_LOADED",
             QString::number(restore && p.label == "bare" ? 1 : urls.size()));

  QProcess proc;
  proc.setProcessEnvironment(env);
  proc.setStandardErrorFile(root + "/stderr.log");
  proc.setWorkingDirectory(root);
  QElapsedTimer clock;
  clock.start();
  proc.start(p.path, args);
  if (!proc.waitForStarted(10000)) {
    error = "could not start " + p.path;
    return false;
  }
  QByteArray out;
  bool loaded = false;
  while (!loaded && clock.elapsed() < kKillAfterMs) {
    if (!proc.waitForReadyRead(100) && proc.state() == QProcess::NotRunning)
      break;
    out += proc.readAllStandardOutput();
    loaded = out.contains("KOVRA-ALL-LOADED ") && out.endsWith('\n');
  }
  const double ms = double(clock.nsecsElapsed()) / 1e6;
  const QList<int> tree = processTree(int(proc.processId()));
  const qint64 kb = loaded ? pssKb(tree) : 0;
  double cpu = 0;
  for (int pid : tree)
    cpu += cpuMs(pid);
  const double mainCpu = cpuMs(tree.first());
  endProcessTree(proc, tree);
  if (!loaded) {
    error = "no KOVRA-ALL-LOADED line";
    return false;
  }
  p.ms.push_back(ms);
  p.mb.push_back(double(kb) / 1024.0);
  p.processes.push_back(tree.size());
  p.cpu.push_back(cpu);
  p.mainCpu.push_back(mainCpu);
  std::printf("  %-5s  all loaded %8.1f ms   Pss %7.1f MB in %d processes   cpu %8.1f ms "
              "(main process %7.1f ms)\n",
              qPrintable(p.label), ms, double(kb) / 1024.0, int(tree.size()), cpu, mainCpu);
  std::fflush(stdout);
  return true;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const QString here = QCoreApplication::applicationDirPath();
  int pages = 100, runs = 3;
  bool restore = false;
  Program kovra{"kovra", QDir::cleanPath(here + "/../src/kovra-browser"), {}, {}, {}, {}, {}};
  Program bare{"bare", QDir::cleanPath(here + "/kovra-bench-bare-list"), {}, {}, {}, {}, {}};
  const QStringList args = app.arguments().mid(1);
  for (int i = 0; i < args.size(); i += 2) {
    if (args[i] == "--restore") {
      restore = true;
      --i;
      continue;
    }
    if (i + 1 >= args.size())
      return std::fputs("a value is missing after the last option\n", stderr), 64;
    if (args[i] == "--pages")
      pages = args[i + 1].toInt();
    else if (args[i] == "--runs")
      runs = args[i + 1].toInt();
    else if (args[i] == "--kovra")
      kovra.path = args[i + 1];
    else if (args[i] == "--bare")
      bare.path = args[i + 1];
    else
      return std::fputs("usage: kovra-bench-openlist [--restore] [--pages N] [--runs N] "
                        "[--kovra PATH] [--bare PATH]\n",
                        stderr),
             64;
  }
  if (pages < 1 || runs < 1)
    return 64;
  // "/p/<n>.html" gets page n.
  HarnessServer server([](const QByteArray &path) {
    if (path.startsWith("/p/") && path.endsWith(".html"))
      return page(path.mid(3, path.size() - 8));
    return QByteArray();
  });
  if (!server.start())
    return 71;
  QStringList urls;
  for (int i = 1; i <= pages; ++i)
    urls << QString("http://127.0.0.1:%1/p/%2.html").arg(server.port()).arg(i);
  if (restore)
    std::printf("restore: %d last visited pages against one page, process start to the active "
                "page loaded, %d rounds\n",
                pages, runs);
  else
    std::printf("open list: %d local pages, process start to all loaded, %d rounds\n", pages, runs);
  int failures = 0;
  for (int round = 1; round <= runs; ++round) {
    Program *order[2] = {&kovra, &bare};
    if (round % 2 == 0)
      std::swap(order[0], order[1]);
    for (Program *p : order) {
      QString error;
      if (!runOnce(*p, urls, restore, error)) {
        std::fprintf(stderr, "  %s run %d failed: %s\n", qPrintable(p->label), round,
                     qPrintable(error));
        ++failures;
      }
    }
  }
  server.stop();
  if (kovra.ms.empty() || bare.ms.empty())
    return 70;
  const double t = median(kovra.ms) / median(bare.ms);
  const double m = median(kovra.mb) / median(bare.mb);
  std::printf("\nmedians\n  kovra %8.1f ms  %7.1f MB  %3.0f processes\n"
              "  bare  %8.1f ms  %7.1f MB  %3.0f processes\n",
              median(kovra.ms), median(kovra.mb), median(kovra.processes), median(bare.ms),
              median(bare.mb), median(bare.processes));
  std::printf("  cpu to all loaded, all processes: kovra %.1f ms (main %.1f)  bare %.1f ms (main "
              "%.1f)  ratio %.3f\n",
              median(kovra.cpu), median(kovra.mainCpu), median(bare.cpu), median(bare.mainCpu),
              median(kovra.cpu) / median(bare.cpu));
  const double timeTarget = restore ? 1.15 : 1.2;
  const double memoryTarget = restore ? 1.5 : 1.1;
  std::printf("  time   ratio %.3f  target <= %.2f  %s\n", t, timeTarget,
              t <= timeTarget ? "PASS" : "FAIL");
  std::printf("  memory ratio %.3f  target <= %.2f  %s\n", m, memoryTarget,
              m <= memoryTarget ? "PASS" : "FAIL");
  return failures ? 1 : 0;
}
