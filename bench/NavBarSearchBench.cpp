// The navigation bar's search panels. Budgets: a history search over
// 1,000,000 visits shows its first results in under 50 ms (the trigram
// index); a favorites search over 10,000 shortcuts in 200 folders is done in
// under 100 ms. Both are timed through the panel, as the user waits for
// them: the search, the rows made and sorted into the list.
#include "HistoryBenchDatabase.h"
#include "folders/InternetShortcut.h"
#include "navbar/HistorySearch.h"
#include "navbar/SearchPanel.h"
#include "navbar/SearchResultModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int kFolders = 200;
constexpr int kPerFolder = 50;

const QString &favoritesRoot() {
  static QTemporaryDir dir;
  static const QString root = [] {
    const QString path = dir.path() + QStringLiteral("/Favorites");
    for (int f = 0; f < kFolders; ++f) {
      const QString folder = path + QStringLiteral("/Folder %1").arg(f, 3, 10, QLatin1Char('0'));
      QDir().mkpath(folder);
      for (int i = 0; i < kPerFolder; ++i)
        InternetShortcut::Write(folder + QStringLiteral("/Page %1 of folder %2.url").arg(i).arg(f),
                                QStringLiteral("https://www.site%1.example/page/%2").arg(f).arg(i));
    }
    return path;
  }();
  return root;
}

// Searches: one that matches every entry, a narrow one, two words, and one
// that matches nothing.
const QStringList kFavoriteTerms = {"page", "page 7 of folder 12", "folder,site3", "nothing here"};

void BM_FavoritesSearch(benchmark::State &state) {
  SearchPanel::Context ctx;
  ctx.favoritesFolder = [] { return favoritesRoot(); };
  SearchPanel panel(SearchPanel::Favorites, ctx);
  panel.inUrl()->setChecked(state.range(1) != 0);
  const QString text = kFavoriteTerms.at(state.range(0));
  panel.edit()->setText(text);
  state.SetLabel((text + (state.range(1) ? " +url" : "")).toStdString());
  for (auto _ : state) {
    panel.Search();
    state.counters["rows"] = panel.results().rowCount();
  }
}
BENCHMARK(BM_FavoritesSearch)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMillisecond);

// History: the same kinds, and terms too short for the index.
const QStringList kHistoryTerms = {"article", "topic 42 on", "article,site0012",
                                   "zzzzz",   "ab",          "\"article 7 about\",12"};

// The first results as the panel shows them: Search() returns once the
// first batch is in the list; the rest streams in after.
void BM_HistorySearchFirstResults(benchmark::State &state) {
  HistoryStore &store = HistoryBenchDb::store();
  SearchPanel::Context ctx;
  ctx.history = &store;
  SearchPanel panel(SearchPanel::History, ctx);
  panel.inUrl()->setChecked(state.range(1) != 0);
  const QString text = kHistoryTerms.at(state.range(0));
  panel.edit()->setText(text);
  state.SetLabel((text + (state.range(1) ? " +url" : "")).toStdString());
  for (auto _ : state) {
    panel.Search();
    state.counters["rows"] = panel.results().rowCount();
  }
}
BENCHMARK(BM_HistorySearchFirstResults)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Every match, for the record: the whole answer of the broadest searches.
void BM_HistorySearchAllRows(benchmark::State &state) {
  HistorySearch search(HistoryBenchDb::store().path());
  const QString text = kHistoryTerms.at(state.range(0));
  state.SetLabel(text.toStdString());
  for (auto _ : state) {
    search.start({text}, true);
    qint64 rows = 0;
    while (!search.atEnd())
      rows += search.next(2000).size();
    state.counters["rows"] = double(rows);
  }
}
BENCHMARK(BM_HistorySearchAllRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  HistoryBenchDb::store();
  favoritesRoot();
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
