// What the benchmarks of sleeping tabs share: the real main window and its
// engine, and a local server of pages that count their shown frames.
#pragma once

#include "BenchWindow.h"
#include "HarnessServer.h"
#include "Wait.h"

#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace sleeping {
// A page of some substance that counts its frames in its title: the engine
// runs frames only for a page that is shown.
inline QByteArray page(const QByteArray &n) {
  QByteArray rows;
  for (int i = 0; i < 200; ++i)
    rows += "<tr><td>row " + QByteArray::number(i) + "</td><td>of page " + n + "</td></tr>";
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>page " + n +
         "</title></head><body><h1>Page " + n + "</h1><table>" + rows +
         "</table><script>let n = 0; function frame() { document.title = 'shown ' + (++n);"
         " requestAnimationFrame(frame); } requestAnimationFrame(frame);</script></body></html>";
}

inline TFrmMain *&window() {
  static TFrmMain *shown = nullptr;
  return shown;
}
inline TabManager &tabs() {
  return window()->tabs();
}
inline QString &baseUrl() {
  static QString base;
  return base;
}
// An address of its own for every load; the server forbids caching.
inline QString nextUrl() {
  static int n = 0;
  return baseUrl() + QString::number(++n) + ".html";
}

// The benchmarks' main: the window shown with its first page loaded (the
// engine's own start-up is no part of any figure), then the benchmarks.
// `requested` hears of every request the server has, on its thread.
inline int run(int argc, char **argv, std::function<void()> requested = {}) {
  BenchWindowProcess process(argc, argv);
  // The sleeper looks every quarter second; nothing sleeps by itself until a
  // benchmark says so. KOVRA_BENCH_FREEZE_AFTER_SECONDS=300 gives it the
  // pace it has by default (a round every 15 s), to see how soon short
  // memory is met at that pace.
  Options.FreezeAfterSeconds =
      std::max(1, qEnvironmentVariableIntValue("KOVRA_BENCH_FREEZE_AFTER_SECONDS"));
  Options.FreezeBackgroundTabs = false;
  Options.DiscardBackgroundTabs = false;
  Options.LazyRestore = true;
  HarnessServer server([requested](const QByteArray &path) {
    if (requested)
      requested();
    if (path.startsWith("/w/") && path.endsWith(".html"))
      return page(path.mid(3, path.size() - 8));
    return QByteArray();
  });
  if (!server.start())
    return 71;
  baseUrl() = QStringLiteral("http://127.0.0.1:%1/w/").arg(server.port());
  const std::unique_ptr<TFrmMain> shown = BenchWindowProcess::showWindow({});
  window() = shown.get();
  if (!WaitUntil([] { return window()->startupDone() && tabs().CurrentView(); }, 30000))
    return 1;
  TovWebBrowser *first = tabs().CurrentView();
  first->Navigate(nextUrl());
  if (!WaitUntil([&] { return TabManager::IsPageComplete(first); }, 30000))
    return 1;
  return BenchWindowProcess::run(argc, argv, *shown);
}
} // namespace sleeping
