// Soak: the real program opens and closes many tabs of local pages, cycle
// after cycle, for a set time, while favorites and groups change on disk.
// The memory (Pss), open descriptors and threads of the program and every
// process below it are read from /proc all along and printed as a table.
//
//   kovra-bench-soak [--seconds S] [--tabs N] [--batch B] [--sample S] [--kovra PATH]
//
// Defaults: 600 s, 300 tabs per cycle opened in hand-overs of 50, a sample
// every 10 s. The first tab is a control page that stays; every other page
// listens on a broadcast channel and closes its own tab when the control page
// tells it to (a page may close a tab it has not navigated away from), so
// the harness needs no hook in the program. Tabs are counted from the
// program's own recovery file.
//
// After every cycle, with the tabs closed, their processes gone and the
// program's own memory no longer falling, and at the end after half a
// minute more: the memory of all processes (their anonymous Pss, see
// anonKb), where the program's own lies (its main heap, the heaps of its
// other threads, the rest) and the descriptors it holds beyond the start.
//
// The checks: the memory after every later cycle and at the end within 10 %
// of where the first cycle left it, so a leak of anything per tab shows
// however many cycles run; descriptors within 5 and threads within 3 of the
// start; the program still running and ending cleanly. The descriptors the
// program holds on the engine's own database files in the profile are
// counted apart (kEngineDbFds): its key-value stores keep the live table
// files open, and how many there are moves with their compaction, not with
// the tabs; every other descriptor is held to the 5. The first cycle
// leaves the program's heaps larger than at the start and the control page's
// process too (it has hosted many of the pages): the C library keeps pages
// that a few long-lived objects among the freed ones pin, and the engine
// keeps its pools. That growth is printed against the start, and bounded
// (kFirstCycleMb) rather than held to 10 %.
// Exit 0 when all hold, 1 when a check fails, other codes when the run could
// not be made.
#include "HarnessOptions.h"
#include "HarnessServer.h"
#include "ProcessStats.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <atomic>
#include <cstdio>

namespace {

// What the first cycle may leave in the heaps and pools it warms (see above).
constexpr int kFirstCycleMb = 48;

// The program's memory counts as settled once it falls by less than this
// in a step.
constexpr qint64 kStillKb = 1024;
constexpr int kSettleStepMs = 5000;

// How many more of the engine's database files the program may hold open
// than at the start. Its key-value stores keep a descriptor on every live
// table file (a cache of open tables) and on the current log. The session
// storage writes a table out about every 300 tabs and merges them once four
// have gathered, closing them again: in 1,500 tabs the count rose by one a
// cycle to 5 above the start (the history journal among them) and fell back
// to 3 after the merge. Four tables of the first level, one or two below,
// the journal: 7 at most. An SQLite journal stays open once its database
// has been written. A leak of ours shows among the other descriptors.
constexpr int kEngineDbFds = 8;

std::atomic<int> g_loaded{0};
std::atomic<int> g_polls{0};
std::atomic<bool> g_closing{false};

QByteArray page(const QByteArray &name) {
  QByteArray body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Soak " + name +
                    "</title></head><body><h1>Soak page " + name + "</h1>";
  for (int i = 0; i < 100; ++i)
    body += "<p>Paragraph " + QByteArray::number(i) + " of a page that opens and closes.</p>";
  // Closes itself when told, or at once when it loads after the word went out.
  return body + "<script>const ch = new BroadcastChannel('soak');"
                "ch.onmessage = e => { if (e.data === 'close') window.close(); };"
                "fetch('/loaded').then(r => r.text()).then(s => {"
                " if (s === 'close') window.close(); });</script></body></html>";
}

const QByteArray kControl =
    "<!DOCTYPE html><html><head><title>Soak control</title></head><body><script>"
    "const ch = new BroadcastChannel('soak');"
    "setInterval(() => fetch('/state').then(r => r.text()).then(s => {"
    " if (s === 'close') ch.postMessage('close'); }), 500);"
    "</script></body></html>";

QByteArray serve(const QByteArray &path) {
  if (path == "/control.html")
    return kControl;
  if (path == "/state") {
    ++g_polls;
    return g_closing ? "close" : "open";
  }
  if (path == "/loaded") {
    ++g_loaded;
    return g_closing ? "close" : "open";
  }
  if (path.startsWith("/p/"))
    return page(path.mid(3));
  return QByteArray();
}

// What a later start of the program would send: the addresses to open.
QByteArray handOverMessage(const QStringList &urls) {
  QByteArray data = "KOVRA-HANDOVER 1\n";
  const auto count = [&data](quint32 value) {
    char bytes[4];
    qToBigEndian(value, bytes);
    data.append(bytes, 4);
  };
  count(quint32(urls.size()));
  for (const QString &url : urls) {
    count(quint32(url.toUtf8().size()));
    data += url.toUtf8();
  }
  return data;
}

// The engine's own databases in the profile (its session and local storage,
// its history, cookies and icons): the table and log files of its key-value
// stores and the journals of its SQLite files. See kEngineDbFds.
QStringList engineDatabaseFiles(const QStringList &targets) {
  static const QRegularExpression db(
      QStringLiteral("/home/WebProfile/.*(\\.ldb|\\.log|-journal)$"));
  return targets.filter(db);
}

// What the process holds open now that it did not at the start.
QStringList beyond(const QStringList &start, int pid) {
  QStringList now = descriptorTargets(pid);
  for (const QString &t : start)
    now.removeOne(t);
  return now;
}

struct Sample {
  double seconds = 0;
  QByteArray phase;
  int cycle = 0;
  int tabs = 0;
  int processes = 0;
  qint64 pssKb = 0;
  qint64 privateKb = 0;
  qint64 anonKb = 0;
  int fds = 0;     // all processes
  int mainFds = 0; // the program itself
  int dbFds = 0;   // the program's on the engine's database files
  qint64 mainAnonKb = 0;
  int threads = 0;
};

class Soak {
public:
  Soak(const QString &program, const QString &root, int port)
      : m_program(program), m_root(root), m_port(port) {}

  bool start() {
    QProcessEnvironment env = runEnvironment(m_root);
    QFile ini(m_root + "/home/Browser.ini");
    if (!ini.open(QIODevice::WriteOnly))
      return false;
    // Sleeping tabs would change what is measured; the bar shows the
    // favorites folder that changes under it.
    ini.write("[Option]\nFreezeBackgroundTabs=0\nDiscardBackgroundTabs=0\nConfirmCloseApp=0\n"
              "[FirstRun]\nFirstRun=1\n");
    ini.close();
    QDir().mkpath(m_root + "/home/Favorites");
    QDir().mkpath(m_root + "/home/Groups");
    m_proc.setProcessEnvironment(env);
    m_proc.setStandardOutputFile(m_root + "/stdout.log");
    m_proc.setStandardErrorFile(m_root + "/stderr.log");
    m_proc.start(m_program, {url("/control.html")});
    m_clock.start();
    return m_proc.waitForStarted(10000);
  }

  QString url(const QString &path) const {
    return QString("http://127.0.0.1:%1%2").arg(m_port).arg(path);
  }

  bool running() const { return m_proc.state() == QProcess::Running; }

  // Waits, sampling and changing the files on disk as it goes.
  bool waitUntil(const std::function<bool()> &done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
      if (t.elapsed() > ms || !running())
        return false;
      tick();
      QThread::msleep(100);
    }
    return true;
  }

  void settle(int ms) {
    waitUntil([] { return false; }, ms);
  }

  // Waits until the program's own memory has stopped falling: it gives its
  // heap back a few seconds after the last tab went, but on a loaded machine
  // the trim of a heap that spanned hundreds of megabytes comes later.
  void settleMemory(int maxMs) {
    QElapsedTimer t;
    t.start();
    qint64 before = anonKb({int(m_proc.processId())});
    while (t.elapsed() < maxMs && running()) {
      settle(kSettleStepMs);
      const qint64 now = anonKb({int(m_proc.processId())});
      if (now > before - kStillKb)
        return;
      before = now;
    }
  }

  bool handOver(const QStringList &urls) {
    const QStringList names =
        QDir(m_root + "/runtime").entryList({"Orvia-OneInstance-*"}, QDir::System);
    for (const QString &name : names) {
      if (name.endsWith(".lock"))
        continue;
      QLocalSocket s;
      s.connectToServer(m_root + "/runtime/" + name);
      if (!s.waitForConnected(5000))
        continue;
      s.write(handOverMessage(urls));
      s.waitForBytesWritten(5000);
      if (s.waitForReadyRead(20000) && s.readAll() == "OK\n")
        return true;
    }
    return false;
  }

  int openTabs() const {
    QFile f(m_root + "/home/Recovery.ini");
    if (!f.open(QIODevice::ReadOnly))
      return -1;
    static const QRegularExpression count("(?m)^Count=(\\d+)");
    const auto m = count.match(QString::fromUtf8(f.readAll()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
  }

  Sample sample(const QByteArray &phase) {
    Sample s;
    s.seconds = double(m_clock.elapsed()) / 1000.0;
    s.phase = phase;
    s.cycle = m_cycle;
    s.tabs = openTabs();
    const QList<int> tree = processTree(int(m_proc.processId()));
    s.processes = int(tree.size());
    s.pssKb = pssKb(tree);
    s.privateKb = privateKb(tree);
    s.anonKb = anonKb(tree);
    for (int pid : tree) {
      s.fds += descriptorsOf(pid);
      s.threads += threadsOf(pid);
    }
    s.mainFds = descriptorsOf(int(m_proc.processId()));
    s.dbFds = int(engineDatabaseFiles(descriptorTargets(int(m_proc.processId()))).size());
    s.mainAnonKb = anonKb({int(m_proc.processId())});
    m_samples << s;
    std::printf("%8.0f  %-7s %5d %5d %5d %9.1f %9.1f %9.1f %9.1f %6d %6d %6d %7d\n", s.seconds,
                s.phase.constData(), s.cycle, s.tabs, s.processes, double(s.pssKb) / 1024.0,
                double(s.anonKb) / 1024.0, double(s.mainAnonKb) / 1024.0,
                double(s.privateKb) / 1024.0, s.fds, s.mainFds, s.dbFds, s.threads);
    std::fflush(stdout);
    return s;
  }

  int m_cycle = 0;
  int m_sampleMs = 10000;
  int m_fileChanges = 0;
  QList<Sample> m_samples;
  QProcess m_proc;

private:
  void tick() {
    if (m_clock.elapsed() - m_lastSample >= m_sampleMs) {
      m_lastSample = m_clock.elapsed();
      sample(g_closing ? "closing" : "opening");
    }
    if (m_clock.elapsed() - m_lastChange >= 2000) {
      m_lastChange = m_clock.elapsed();
      changeFiles();
    }
  }

  // A favorite made and one removed, a group rewritten: what another
  // program (or another window) does to the folders the browser watches.
  void changeFiles() {
    const int n = m_fileChanges++;
    const QString fav = m_root + "/home/Favorites/";
    QFile f(fav + QString("Soak %1.url").arg(n));
    if (f.open(QIODevice::WriteOnly))
      f.write("[InternetShortcut]\r\nURL=" + url(QString("/p/fav-%1").arg(n)).toUtf8() + "\r\n");
    f.close();
    QFile::remove(fav + QString("Soak %1.url").arg(n - 20));
    QFile g(m_root + QString("/home/Groups/Soak %1").arg(n % 5));
    if (g.open(QIODevice::WriteOnly)) {
      g.write("[Group]\r\n");
      for (int i = 1; i <= 1 + n % 30; ++i)
        g.write(QString("%1=%2\r\n").arg(i).arg(url(QString("/p/g%1-%2").arg(n).arg(i))).toUtf8());
    }
  }

  QString m_program, m_root;
  int m_port;
  QElapsedTimer m_clock;
  qint64 m_lastSample = 0, m_lastChange = 0;
};

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  int seconds = 600, tabs = 300, batch = 50, sampleS = 10;
  QString program =
      QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../src/kovra-browser");
  const HarnessOptions options{
      {{"--seconds", &seconds}, {"--tabs", &tabs}, {"--batch", &batch}, {"--sample", &sampleS}},
      {{"--kovra", &program}}};
  if (!options.parse(app.arguments().mid(1), "kovra-bench-soak [--seconds S] [--tabs N] "
                                             "[--batch B] [--sample S] [--kovra PATH]"))
    return 64;
  HarnessServer server(serve);
  if (!server.start())
    return 71;
  QTemporaryDir dir(QDir::tempPath() + "/kovra-soak-XXXXXX");
  Soak soak(program, dir.path(), server.port());
  soak.m_sampleMs = sampleS * 1000;
  std::printf("soak: %d tabs per cycle in hand-overs of %d, for %d s; profile %s\n", tabs, batch,
              seconds, qPrintable(dir.path()));
  std::printf("%8s  %-7s %5s %5s %5s %9s %9s %9s %9s %6s %6s %6s %7s\n", "time_s", "phase", "cycle",
              "tabs", "procs", "pss_MB", "anon_MB", "main_MB", "priv_MB", "fds", "fds_main",
              "fds_db", "threads");
  if (!soak.start())
    return 70;
  // The window up, the control page loaded, the first idle moments over.
  if (!soak.waitUntil([&] { return soak.openTabs() == 1 && g_polls >= 5; }, 60000))
    return std::fputs("soak: the program did not come up\n", stderr), 70;
  soak.settle(10000);
  const Sample first = soak.sample("start");
  printProcesses("start", int(soak.m_proc.processId()));
  const QStringList startTargets = descriptorTargets(int(soak.m_proc.processId()));

  QElapsedTimer clock;
  clock.start();
  int incomplete = 0;
  QList<Sample> closed;
  while (clock.elapsed() < qint64(seconds) * 1000 && soak.running()) {
    ++soak.m_cycle;
    g_closing = false;
    g_loaded = 0;
    for (int opened = 0; opened < tabs && soak.running();) {
      QStringList urls;
      for (int i = 0; i < batch && opened < tabs; ++i, ++opened)
        urls << soak.url(QString("/p/%1-%2").arg(soak.m_cycle).arg(opened));
      if (!soak.handOver(urls))
        break;
      soak.waitUntil([&] { return g_loaded >= opened; }, 120000);
    }
    soak.waitUntil([&] { return soak.openTabs() >= tabs + 1; }, 30000);
    const Sample open = soak.sample("open");
    if (open.tabs < tabs + 1 || g_loaded < tabs)
      ++incomplete;
    g_closing = true;
    soak.waitUntil([&] { return soak.openTabs() == 1; }, 180000);
    // The pages' processes end a moment after their tabs.
    soak.waitUntil(
        [&] { return processTree(int(soak.m_proc.processId())).size() <= first.processes; }, 60000);
    // The heap is given back a few seconds after the last tab went.
    soak.settle(10000);
    soak.settleMemory(60000);
    closed << soak.sample("closed");
    const AnonMappings heaps = anonMappings(int(soak.m_proc.processId()));
    std::printf("          the program's anonymous memory: main heap %.1f MB, %d thread heaps "
                "%.1f MB, other %.1f MB\n",
                double(heaps.heapKb) / 1024, heaps.threadHeaps, double(heaps.threadHeapsKb) / 1024,
                double(heaps.otherKb) / 1024);
    std::printf("          descriptors of the program beyond the start: %s\n",
                qPrintable(beyond(startTargets, int(soak.m_proc.processId())).join(' ')));
  }
  g_closing = true;
  // The engine goes on freeing for half a minute after the last tab.
  soak.settle(30000);
  const Sample end = soak.sample("end");
  printProcesses("end", int(soak.m_proc.processId()));
  std::printf("descriptors the program holds beyond those at the start: %s\n",
              qPrintable(beyond(startTargets, int(soak.m_proc.processId())).join(' ')));
  const bool alive = soak.running();
  endProcessTree(soak.m_proc, processTree(int(soak.m_proc.processId())));
  const bool cleanExit =
      alive && soak.m_proc.exitStatus() == QProcess::NormalExit && soak.m_proc.exitCode() == 0;
  server.stop();

  // The figures and the checks.
  qint64 peak = 0;
  for (const Sample &s : soak.m_samples)
    peak = qMax(peak, s.pssKb);
  const Sample warm = closed.isEmpty() ? first : closed.first();
  const auto mb = [](qint64 kb) { return double(kb) / 1024; };
  std::printf("\ncycles %d (%d incomplete), %d tabs opened and closed, favorites/groups "
              "changes on disk %d\n",
              soak.m_cycle, incomplete, soak.m_cycle * tabs, soak.m_fileChanges);
  std::printf("anon after each cycle (all processes / the program), MB: start %.1f / %.1f",
              mb(first.anonKb), mb(first.mainAnonKb));
  for (const Sample &c : closed)
    std::printf(", %d: %.1f / %.1f", c.cycle, mb(c.anonKb), mb(c.mainAnonKb));
  std::printf(", end %.1f / %.1f\n", mb(end.anonKb), mb(end.mainAnonKb));
  std::printf("pss: start %.1f MB, after the first cycle %.1f MB, peak %.1f MB, end %.1f MB\n",
              mb(first.pssKb), mb(warm.pssKb), mb(peak), mb(end.pssKb));

  // Every later cycle and the end against the first cycle's mark.
  qint64 worst = end.anonKb;
  for (const Sample &c : closed)
    worst = qMax(worst, c.anonKb);
  const double ratio = double(worst) / double(warm.anonKb);
  const bool memoryBack = ratio <= 1.10;
  const double firstCycleMb = mb(warm.anonKb - first.anonKb);
  const bool firstCycleBounded = firstCycleMb <= kFirstCycleMb;
  std::printf("anon against the start: end / start %.3f, the first cycle kept %.1f MB (<= %d MB) "
              "%s\n",
              double(end.anonKb) / double(first.anonKb), firstCycleMb, kFirstCycleMb,
              firstCycleBounded ? "PASS" : "FAIL");
  std::printf("anon against the first cycle: highest after a later cycle or at the end / after "
              "the first %.3f (<= 1.10) %s%s\n",
              ratio, memoryBack ? "PASS" : "FAIL",
              closed.size() < 2 ? " (one cycle: only the end is compared)" : "");
  // A leak of one descriptor or thread per tab would show hundreds here.
  const bool fdsBack = end.fds - end.dbFds <= first.fds - first.dbFds + 5;
  int dbHighest = first.dbFds;
  std::printf("the engine's database files open in the program: start %d", first.dbFds);
  for (const Sample &c : closed) {
    std::printf(", %d: %d", c.cycle, c.dbFds);
    dbHighest = qMax(dbHighest, c.dbFds);
  }
  dbHighest = qMax(dbHighest, end.dbFds);
  const bool dbBounded = dbHighest <= first.dbFds + kEngineDbFds;
  std::printf(", end %d; highest %d (<= +%d) %s\n", end.dbFds, dbHighest, kEngineDbFds,
              dbBounded ? "PASS" : "FAIL");
  const bool threadsBack = end.threads <= first.threads + 3;
  std::printf("descriptors but those: start %d (program %d), after the first cycle %d (program "
              "%d), end %d (program %d) (<= +5) %s\n",
              first.fds - first.dbFds, first.mainFds - first.dbFds, warm.fds - warm.dbFds,
              warm.mainFds - warm.dbFds, end.fds - end.dbFds, end.mainFds - end.dbFds,
              fdsBack ? "PASS" : "FAIL");
  std::printf("threads: start %d, after the first cycle %d, end %d (<= +3) %s\n", first.threads,
              warm.threads, end.threads, threadsBack ? "PASS" : "FAIL");
  std::printf("program alive to the end and exited cleanly: %s\n", cleanExit ? "PASS" : "FAIL");
  return memoryBack && firstCycleBounded && fdsBack && dbBounded && threadsBack && cleanExit &&
                 incomplete == 0
             ? 0
             : 1;
}
