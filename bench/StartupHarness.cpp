// Whole-program start-up: process start to first local page loaded, the
// browser against the bare engine program (the floor), in the same run.
//
//   kovra-bench-startup [--runs N] [--warm] [--kovra PATH] [--bare PATH]
//                       [--target RATIO] [--keep]
//
// A small HTTP server on 127.0.0.1 (a thread of its own) serves one page.
// Each round starts both programs one after the other, the order swapped
// every round, and times from just before the spawn to the moment the
// program's "KOVRA-LOADED" line arrives on its standard output. The process
// is then waited for (killed after 60 s) so rounds never overlap.
//
// Cold (default): every run gets fresh, empty profile, config and runtime
// folders: the first start after installation. Warm (--warm): each program
// keeps one set of folders across its runs, and a first run per program
// fills them and is not counted: the everyday second start.
//
// Prints every run, then both medians, the ratio browser/floor and PASS or
// FAIL against the target (default 1.15). The CPU time of each run (the
// program and the engine processes it reaped) is shown beside it: on a busy
// machine it tells the extra work apart from waiting for a core. The exit code is 0 whatever the
// ratio; it is non-zero only when the harness could not measure (bad options,
// a program missing, or a run that failed).

#include "HarnessServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr int kKillAfterMs = 60'000;
constexpr double kDefaultTarget = 1.15;

const QByteArray kPage = R"(<!DOCTYPE html>
<html lang="en">
<head><meta charset="utf-8"><title>Start-up page</title>
<style>body { font-family: sans-serif; margin: 2em; } td { padding: 0 1em; }</style>
</head>
<body>
<h1>Start-up page</h1>
<p>A small local page: some text, a table and a script, nothing fetched from
elsewhere.</p>
<table><tr><td>one</td><td>two</td><td>three</td></tr>
<tr><td>four</td><td>five</td><td>six</td></tr></table>
<p id="s">script not run</p>
<script>document.getElementById('s').textContent = 'script ran';</script>
</body>
</html>
)";

// --- one program under test ----------------------------------------------

struct Folders {
  std::unique_ptr<QTemporaryDir> dir;
  QString home, config, runtime, cache;

  static Folders make(const QString &label) {
    Folders f;
    f.dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/kovra-startup-" + label +
                                            "-XXXXXX");
    if (!f.dir->isValid())
      return f;
    const QString root = f.dir->path();
    f.home = root + "/home";
    f.config = root + "/config";
    f.runtime = root + "/runtime";
    f.cache = root + "/cache";
    for (const QString &d : {f.home, f.config, f.runtime, f.cache})
      QDir().mkpath(d);
    // A runtime folder must be the user's own and private.
    QFile::setPermissions(f.runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ExeOwner);
    // The first run's language question is answered: the runs measure starts.
    QFile ini(f.home + "/Browser.ini");
    if (ini.open(QIODevice::WriteOnly))
      ini.write("[FirstRun]\nFirstRun=1\n");
    return f;
  }
};

struct Program {
  QString label; // "kovra" or "bare"
  QString path;
  std::optional<Folders> warmFolders;
  std::vector<double> loadMs;
  std::vector<double> exitMs;
  std::vector<double> cpuMs;
};

struct RunResult {
  bool ok = false;
  double loadMs = 0;
  double exitMs = 0;
  double cpuMs = 0;
  QString error;
};

// User and system time of all reaped children so far. One program runs at a
// time, so the change across a run is that program's own time plus that of
// the engine processes it waited for: the work done, which unlike the wall
// time hardly moves when other jobs share the machine.
double childrenCpuMs() {
  rusage u{};
  ::getrusage(RUSAGE_CHILDREN, &u);
  const auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

RunResult runOnce(const Program &program, const QString &url, const Folders &folders,
                  bool keepLogs) {
  RunResult r;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("KOVRA_HOME", folders.home);
  env.insert("XDG_CONFIG_HOME", folders.config);
  env.insert("XDG_RUNTIME_DIR", folders.runtime);
  env.insert("XDG_CACHE_HOME", folders.cache);
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("KOVRA_EXIT_ON_FIRST_LOAD", "1");
  env.insert("QTWEBENGINE_CHROMIUM_FLAGS", QString::fromLatin1(kEngineFlags));
  // The programs decide the sandbox themselves (off only for root).
  env.remove("QTWEBENGINE_DISABLE_SANDBOX");

  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::SeparateChannels);
  const QString errLog = folders.dir->path() + "/" + program.label + "-stderr.log";
  p.setStandardErrorFile(errLog, QIODevice::Append);
  p.setWorkingDirectory(folders.dir->path());

  const double cpuBefore = childrenCpuMs();
  QElapsedTimer clock;
  clock.start();
  p.start(program.path, {url});
  if (!p.waitForStarted(kKillAfterMs)) {
    r.error = QStringLiteral("could not start %1: %2").arg(program.path, p.errorString());
    return r;
  }

  QByteArray out;
  bool loaded = false;
  while (!loaded && clock.elapsed() < kKillAfterMs) {
    if (!p.waitForReadyRead(100) && p.state() == QProcess::NotRunning)
      break;
    out += p.readAllStandardOutput();
    qsizetype at = out.indexOf("KOVRA-LOADED ");
    if (at >= 0 && out.indexOf('\n', at) >= 0) {
      r.loadMs = double(clock.nsecsElapsed()) / 1e6;
      loaded = true;
    }
  }
  if (!loaded) {
    if (p.state() != QProcess::NotRunning) {
      p.kill();
      r.error = QStringLiteral("no KOVRA-LOADED line within %1 s").arg(kKillAfterMs / 1000);
    } else {
      r.error = QStringLiteral("exited (code %1) without a KOVRA-LOADED line").arg(p.exitCode());
    }
    p.waitForFinished(5000);
    QFile log(errLog);
    if (log.open(QIODevice::ReadOnly)) {
      const QByteArray text = log.readAll();
      r.error += "\n--- standard error, last part ---\n" + QString::fromLocal8Bit(text.right(2000));
    }
    return r;
  }

  const int left = kKillAfterMs - int(clock.elapsed());
  if (!p.waitForFinished(std::max(left, 1000))) {
    p.kill();
    p.waitForFinished(5000);
    r.error = QStringLiteral("did not exit within %1 s after loading").arg(kKillAfterMs / 1000);
    return r;
  }
  r.exitMs = double(clock.nsecsElapsed()) / 1e6;
  r.cpuMs = childrenCpuMs() - cpuBefore;
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    r.error = QStringLiteral("loaded, but ended with code %1").arg(p.exitCode());
    return r;
  }
  if (keepLogs)
    folders.dir->setAutoRemove(false);
  r.ok = true;
  return r;
}

double median(std::vector<double> v) {
  if (v.empty())
    return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void usage() {
  std::fputs("usage: kovra-bench-startup [--runs N] [--warm] [--kovra PATH] [--bare PATH]\n"
             "                           [--target RATIO] [--keep]\n"
             "  --runs N      rounds, each starting both programs once (default 10)\n"
             "  --warm        reuse one profile per program; its first run is not counted\n"
             "  --kovra PATH  the browser (default <build>/src/kovra-browser)\n"
             "  --bare PATH   the floor (default <build>/bench/kovra-bench-bare-engine)\n"
             "  --target R    the ratio browser/floor to pass (default 1.15)\n"
             "  --keep        keep the temporary folders (stderr logs, profiles)\n",
             stderr);
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const QString here = QCoreApplication::applicationDirPath();

  int runs = 10;
  bool warm = false;
  bool keep = false;
  double target = kDefaultTarget;
  Program kovra;
  kovra.label = QStringLiteral("kovra");
  kovra.path = QDir::cleanPath(here + "/../src/kovra-browser");
  Program bare;
  bare.label = QStringLiteral("bare");
  bare.path = QDir::cleanPath(here + "/kovra-bench-bare-engine");

  const QStringList args = QCoreApplication::arguments().mid(1);
  for (int i = 0; i < args.size(); ++i) {
    const QString &a = args.at(i);
    const bool hasValue = i + 1 < args.size();
    if (a == "--runs" && hasValue) {
      bool ok = false;
      runs = args.at(++i).toInt(&ok);
      if (!ok || runs < 1) {
        std::fputs("--runs wants a positive number\n", stderr);
        return 64;
      }
    } else if (a == "--warm") {
      warm = true;
    } else if (a == "--keep") {
      keep = true;
    } else if (a == "--kovra" && hasValue) {
      kovra.path = args.at(++i);
    } else if (a == "--bare" && hasValue) {
      bare.path = args.at(++i);
    } else if (a == "--target" && hasValue) {
      bool ok = false;
      target = args.at(++i).toDouble(&ok);
      if (!ok || target <= 0) {
        std::fputs("--target wants a positive number\n", stderr);
        return 64;
      }
    } else if (a == "-h" || a == "--help") {
      usage();
      return 0;
    } else {
      usage();
      return 64;
    }
  }
  for (Program *p : {&kovra, &bare}) {
    // Each run starts in its own temporary folder: the path must not depend
    // on ours.
    p->path = QFileInfo(p->path).absoluteFilePath();
    if (!QFileInfo(p->path).isExecutable()) {
      std::fprintf(stderr, "not an executable: %s\n", qPrintable(p->path));
      return 66;
    }
  }

  HarnessServer server(
      [](const QByteArray &path) { return path == "/page.html" ? kPage : QByteArray(); });
  if (!server.start()) {
    std::fputs("could not listen on 127.0.0.1\n", stderr);
    return 71;
  }
  const QString url = QStringLiteral("http://127.0.0.1:%1/page.html").arg(server.port());

  std::printf("start-up: process start to first local page loaded (%s)\n", warm ? "warm" : "cold");
  std::printf("  browser: %s\n  floor:   %s\n  page:    %s\n  rounds:  %d, order swapped every round\n",
              qPrintable(kovra.path), qPrintable(bare.path), qPrintable(url), runs);
  std::fflush(stdout);

  int failures = 0;
  auto measure = [&](Program &p, bool counted, int round) {
    std::optional<Folders> fresh;
    const Folders *folders;
    if (warm) {
      if (!p.warmFolders)
        p.warmFolders = Folders::make(p.label);
      folders = &*p.warmFolders;
    } else {
      fresh = Folders::make(p.label);
      folders = &*fresh;
    }
    if (!folders->dir || !folders->dir->isValid()) {
      std::fputs("could not create a temporary folder\n", stderr);
      ++failures;
      return;
    }
    const RunResult r = runOnce(p, url, *folders, keep);
    if (!r.ok) {
      std::fprintf(stderr, "  %-5s run %d failed: %s\n", qPrintable(p.label), round,
                   qPrintable(r.error));
      ++failures;
      return;
    }
    std::printf("  round %2d %-5s  loaded %7.1f ms   exited %7.1f ms   cpu %7.1f ms%s\n", round,
                qPrintable(p.label), r.loadMs, r.exitMs, r.cpuMs,
                counted ? "" : "   (warm-up, not counted)");
    std::fflush(stdout);
    if (counted) {
      p.loadMs.push_back(r.loadMs);
      p.exitMs.push_back(r.exitMs);
      p.cpuMs.push_back(r.cpuMs);
    }
  };

  if (warm) {
    measure(kovra, false, 0);
    measure(bare, false, 0);
  }
  for (int round = 1; round <= runs; ++round) {
    if (round % 2) {
      measure(kovra, true, round);
      measure(bare, true, round);
    } else {
      measure(bare, true, round);
      measure(kovra, true, round);
    }
  }
  server.stop();
  if (keep) {
    for (const Program *p : {&kovra, &bare})
      if (p->warmFolders)
        p->warmFolders->dir->setAutoRemove(false);
    std::printf("  temporary folders kept under %s\n", qPrintable(QDir::tempPath()));
  }

  if (kovra.loadMs.empty() || bare.loadMs.empty()) {
    std::fputs("no successful runs to compare\n", stderr);
    return 70;
  }
  const double mk = median(kovra.loadMs);
  const double mb = median(bare.loadMs);
  const double ratio = mk / mb;
  std::printf("\nmedian to page loaded (%s, %zu/%zu runs)\n", warm ? "warm" : "cold",
              kovra.loadMs.size(), bare.loadMs.size());
  std::printf("  kovra  %8.1f ms   (min %.1f, max %.1f; to exit %.1f ms)\n", mk,
              *std::min_element(kovra.loadMs.begin(), kovra.loadMs.end()),
              *std::max_element(kovra.loadMs.begin(), kovra.loadMs.end()), median(kovra.exitMs));
  std::printf("  bare   %8.1f ms   (min %.1f, max %.1f; to exit %.1f ms)\n", mb,
              *std::min_element(bare.loadMs.begin(), bare.loadMs.end()),
              *std::max_element(bare.loadMs.begin(), bare.loadMs.end()), median(bare.exitMs));
  std::printf("  ratio kovra/bare %.3f  target <= %.2f  %s\n", ratio, target,
              ratio <= target ? "PASS" : "FAIL");
  const double ck = median(kovra.cpuMs);
  const double cb = median(bare.cpuMs);
  std::printf("median CPU time, start to exit, all processes (less sensitive to other load)\n"
              "  kovra %8.1f ms   bare %8.1f ms   ratio %.3f\n",
              ck, cb, cb > 0 ? ck / cb : 0.0);
  if (failures) {
    std::printf("  %d run(s) failed and are not counted\n", failures);
    return 1;
  }
  return 0;
}
