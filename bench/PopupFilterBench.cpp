// The popup filter's test of one address against a list of 10,000 entries:
// the median must stay under 1 ms, as it runs on the UI thread at the start
// of navigations in fresh tabs.
//
// Two lists: one shaped like the default patterns (mostly host prefixes, some
// with "*" after the scheme, a few with "?"), and a worst case where every
// entry makes the test search the address. The address is 200 characters and
// matches no entry, so every entry is tried.
#include "filter/PopupFilterList.h"

#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

constexpr int kEntries = 10000;

QString address() {
  QString url = QStringLiteral("http://www.news-portal.example/articles/2024/05/some-long-headline"
                               "-about-things?utm_source=feed&utm_medium=rss&session=");
  while (url.size() < 200)
    url += QLatin1Char('a' + url.size() % 26);
  url.truncate(200);
  return url;
}

QStringList mixedEntries() {
  QStringList entries;
  for (int i = 0; i < kEntries; ++i) {
    switch (i % 10) {
    case 0:
    case 1:
      entries << QStringLiteral("http://*/banner%1/").arg(i);
      break;
    case 2:
      entries << QStringLiteral("http://ad?.site%1.example/").arg(i);
      break;
    case 3:
      entries << QStringLiteral("#http://*popup%1").arg(i);
      break;
    default:
      entries << QStringLiteral("http://ads%1.example/misc/pop/").arg(i);
    }
  }
  return entries;
}

QStringList searchingEntries() {
  QStringList entries;
  for (int i = 0; i < kEntries; ++i)
    entries << QStringLiteral("http://*popup%1").arg(i);
  return entries;
}

void run(benchmark::State &state, const QStringList &entries) {
  PopupFilterList list;
  list.setEntries(entries);
  const QString url = address();
  if (list.Matches(url))
    state.SkipWithError("the address must match no entry");
  for (auto _ : state)
    benchmark::DoNotOptimize(list.Matches(url));
}

void BM_MatchesPopupFilter_DefaultShaped(benchmark::State &state) {
  run(state, mixedEntries());
}
void BM_MatchesPopupFilter_EverythingSearches(benchmark::State &state) {
  run(state, searchingEntries());
}

} // namespace

BENCHMARK(BM_MatchesPopupFilter_DefaultShaped)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_MatchesPopupFilter_EverythingSearches)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
