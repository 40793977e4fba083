// The favorites menu over 10,000 shortcuts in 200 folders: its first level
// must open in under 50 ms and any sub-menu in under 20 ms. Opening means
// what the user waits for: the level built from the folder (names, icons,
// the address of every shortcut as its hint) and the menu laid out.
#include "BenchProfile.h"
#include "folders/InternetShortcut.h"
#include "folders/TFavMenu.h"
#include "folders/TSHMenuItem.h"
#include "folders/TShellPopupMenu.h"
#include "settings/AppPaths.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {
constexpr int kFolders = 200;
constexpr int kPerFolder = 50;

void makeFavorites() {
  const QString root = InternetShortcut::FavoritesFolder();
  static bool made = false;
  if (made)
    return;
  made = true;
  for (int f = 0; f < kFolders; ++f) {
    const QString folder = root + QStringLiteral("Folder %1").arg(f, 3, 10, QLatin1Char('0'));
    QDir().mkpath(folder);
    for (int i = 0; i < kPerFolder; ++i)
      InternetShortcut::Write(folder + QStringLiteral("/Page %1 of folder %2.url").arg(i).arg(f),
                              QStringLiteral("https://www.site%1.example/page/%2").arg(f).arg(i));
  }
}

TSHMenuItem *folderItem(QMenu &menu, int n) {
  int seen = 0;
  for (QAction *a : menu.actions())
    if (auto *item = qobject_cast<TSHMenuItem *>(a); item && item->Item.Kind == skFolder)
      if (seen++ == n)
        return item;
  return nullptr;
}

void BM_FavoritesFirstLevel(benchmark::State &state) {
  makeFavorites();
  TShellPopupMenu popup;
  TFavMenu menu;
  menu.setPopupMenu(&popup);
  for (auto _ : state) {
    menu.BulidOnceOnPop = true;
    emit popup.aboutToShow();
    benchmark::DoNotOptimize(popup.sizeHint());
    // The last build's sub-menus go when the event loop turns, as they
    // would between two openings.
    state.PauseTiming();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  state.counters["items"] = popup.actions().size();
}
BENCHMARK(BM_FavoritesFirstLevel)->Unit(benchmark::kMillisecond);

void BM_FavoritesSubMenu(benchmark::State &state) {
  makeFavorites();
  TShellPopupMenu popup;
  TFavMenu menu;
  menu.setPopupMenu(&popup);
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    menu.BulidOnceOnPop = true;
    emit popup.aboutToShow();
    TSHMenuItem *folder = folderItem(popup, (n += 37) % kFolders);
    state.ResumeTiming();
    emit folder->subMenu()->aboutToShow();
    benchmark::DoNotOptimize(folder->subMenu()->sizeHint());
  }
}
BENCHMARK(BM_FavoritesSubMenu)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv) {
  QTemporaryDir home;
  UseBenchProfile(home);
  QApplication app(argc, argv);
  InitAppPaths(QString());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
