// Typing in the address box: each keystroke's suggestions must take under
// 2 ms of our own work, with the 25 typed addresses and with 10,000 further
// candidate addresses (what the history will offer), and never touch the
// disk. Measured on the matching alone, and on the real box taking a key
// (edit, suggestions, their list and the icon).
#include "BenchProfile.h"
#include "navigation/AddressSuggestions.h"
#include "navigation/TovURLBox.h"
#include "settings/AppPaths.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {
QStringList typedAddresses() {
  QStringList list;
  for (int i = 0; i < 25; ++i)
    list << QStringLiteral("http://www.typed%1.example/start?page=%2").arg(i).arg(i * 7);
  return list;
}

QStringList candidates(int count) {
  QStringList list;
  list.reserve(count);
  for (int i = 0; i < count; ++i)
    list << QStringLiteral("https://www.site%1.example/articles/%2/index.html")
                .arg(i, 5, 10, QLatin1Char('0'))
                .arg(i % 97);
  return list;
}

// What the user types, one prefix per keystroke: the early ones match many
// addresses and stop at the limit, the later ones few, the last none (every
// candidate is looked at).
const QStringList kKeystrokes = [] {
  QStringList prefixes;
  const QString typed = QStringLiteral("site09876x");
  for (int i = 1; i <= typed.size(); ++i)
    prefixes << typed.left(i);
  return prefixes;
}();

void suggest(benchmark::State &state, int extra) {
  SuggestionIndex typed, history;
  typed.setAddresses(typedAddresses());
  history.setAddresses(candidates(extra));
  const QVector<const AddressSuggestionSource *> sources{&typed, &history};
  qsizetype i = 0;
  for (auto _ : state) {
    const QStringList found =
        AddressSuggestions::Collect(kKeystrokes.at(i), sources, TovURLBox::kSuggestionLimit);
    benchmark::DoNotOptimize(found.size());
    i = (i + 1) % kKeystrokes.size();
  }
}

void BM_Suggest_Typed25(benchmark::State &state) {
  suggest(state, 0);
}
BENCHMARK(BM_Suggest_Typed25)->Unit(benchmark::kMicrosecond);

void BM_Suggest_Typed25AndCandidates10k(benchmark::State &state) {
  suggest(state, 10000);
}
BENCHMARK(BM_Suggest_Typed25AndCandidates10k)->Unit(benchmark::kMicrosecond);

// The worst keystroke: nothing matches, so every candidate is compared.
void BM_Suggest_NoMatchIn10k(benchmark::State &state) {
  SuggestionIndex typed, history;
  typed.setAddresses(typedAddresses());
  history.setAddresses(candidates(10000));
  const QVector<const AddressSuggestionSource *> sources{&typed, &history};
  for (auto _ : state)
    benchmark::DoNotOptimize(
        AddressSuggestions::Collect(QStringLiteral("zzz"), sources, TovURLBox::kSuggestionLimit));
}
BENCHMARK(BM_Suggest_NoMatchIn10k)->Unit(benchmark::kMicrosecond);

void press(QWidget *target, int key, const QString &text) {
  QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &e);
}

// One key typed into the shown box and taken back, with both sources: the
// edit, the suggestions, their list on screen and the icon of the text.
void boxKeystroke(benchmark::State &state, int extra) {
  QWidget window;
  auto *box = new TovURLBox(&window);
  box->setEntries(typedAddresses());
  SuggestionIndex history;
  history.setAddresses(candidates(extra));
  box->addSuggestionSource(&history);
  box->resize(600, 24);
  window.resize(640, 300);
  window.show();
  window.activateWindow();
  box->setFocus();
  QApplication::processEvents();
  QLineEdit *edit = box->lineEdit();
  for (const QChar c : QStringLiteral("site0987"))
    press(edit, c.unicode(), QString(c));
  for (auto _ : state) {
    press(edit, Qt::Key_6, QStringLiteral("6"));
    press(edit, Qt::Key_Backspace, QString());
  }
  state.counters["keystrokes"] = benchmark::Counter(
      2.0 * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BoxKeystroke_Typed25(benchmark::State &state) {
  boxKeystroke(state, 0);
}
BENCHMARK(BM_BoxKeystroke_Typed25)->Unit(benchmark::kMicrosecond);

void BM_BoxKeystroke_Typed25AndCandidates10k(benchmark::State &state) {
  boxKeystroke(state, 10000);
}
BENCHMARK(BM_BoxKeystroke_Typed25AndCandidates10k)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char **argv) {
  // The offscreen platform says at every shown list that it grabs no
  // keyboard; that says nothing about the figures.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &msg) {
    if (type != QtWarningMsg || !msg.startsWith(QLatin1String("This plugin does not support")))
      fprintf(stderr, "%s\n", qPrintable(msg));
  });
  QTemporaryDir home;
  UseBenchProfile(home);
  QApplication app(argc, argv);
  InitAppPaths(QString());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
