// LoadSettings and SaveSettings on a large Browser.ini: each must stay well
// under 20 ms for a file of 10,000 keys, since both run on the UI thread
// (start-up, closing the options dialog, quitting).
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kKeys = 10000;

// [Option] with every option key plus fillers, then sections of the shapes the
// browser keeps (proxies, filters, favourites), 10,000 keys in all.
QByteArray bigIni() {
  IniFile ini;
  SaveSettings(TovOptions(), ini);
  int count = ini.keys("Option").size();
  for (int i = 0; count < 200; ++i, ++count)
    ini.writeString("Option", QStringLiteral("Extra_%1").arg(i), QString::number(i));
  for (int s = 0; count < kKeys; ++s)
    for (int k = 0; k < 100 && count < kKeys; ++k, ++count)
      ini.writeString(QStringLiteral("Section%1").arg(s), QStringLiteral("Key_%1").arg(k),
                      QStringLiteral("http://host%1.example/path/%2?q=%s").arg(s).arg(k));
  return ini.serialize();
}

// A profile folder holding the big file, used by LoadSettings()/SaveSettings().
struct Profile {
  QTemporaryDir dir;
  QByteArray text = bigIni();
  Profile() {
    qputenv("KOVRA_HOME", dir.path().toLocal8Bit());
    InitAppPaths(QString());
    QFile f(IniPath());
    if (f.open(QIODevice::WriteOnly))
      f.write(text);
  }
};

Profile &profile() {
  static Profile p;
  return p;
}

void BM_LoadSettings(benchmark::State &state) {
  profile();
  for (auto _ : state) {
    LoadSettings();
    benchmark::DoNotOptimize(Options.TabsMaxWidth);
  }
}
BENCHMARK(BM_LoadSettings)->Unit(benchmark::kMillisecond);

void BM_SaveSettings(benchmark::State &state) {
  profile();
  for (auto _ : state) {
    Options.AppRunTimes++;
    if (!SaveSettings())
      state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMillisecond);

// The parts on their own, without the disk.
void BM_Parse(benchmark::State &state) {
  const QByteArray &text = profile().text;
  for (auto _ : state) {
    IniFile ini;
    ini.parse(text);
    benchmark::DoNotOptimize(ini.sectionExists("Option"));
  }
  state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

void BM_Serialize(benchmark::State &state) {
  IniFile ini;
  ini.parse(profile().text);
  for (auto _ : state)
    benchmark::DoNotOptimize(ini.serialize());
}
BENCHMARK(BM_Serialize)->Unit(benchmark::kMillisecond);

void BM_Lookup(benchmark::State &state) {
  IniFile ini;
  ini.parse(profile().text);
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ini.readString(QStringLiteral("section%1").arg(i % 98),
                                            QStringLiteral("KEY_%1").arg(i % 100), {}));
    ++i;
  }
}
BENCHMARK(BM_Lookup);

} // namespace

BENCHMARK_MAIN();
