#include "tabs/TabCommandRules.h"

#include "tabs/TabRules.h"

int TabCommandRules::NextIndex(int active, int count) {
  if (count <= 0)
    return -1;
  return (active < 0 || active >= count - 1) ? 0 : active + 1;
}

int TabCommandRules::PreviousIndex(int active, int count) {
  if (count <= 0)
    return -1;
  return (active <= 0 || active >= count) ? count - 1 : active - 1;
}

int TabCommandRules::SlideShowIndex(int mode, int active, int count,
                                    const std::function<int(int)> &random) {
  if (count <= 0)
    return -1;
  switch (mode) {
  case Forward:
    return NextIndex(active, count);
  case Reverse:
    return PreviousIndex(active, count);
  case Random:
    // Any tab, the shown one included: a repeat just shows it longer.
    return random ? random(count) : active;
  default:
    return active;
  }
}

int TabCommandRules::AutoRefreshChoice(int ms) {
  for (int i = 0; i < kAutoRefreshChoices; ++i)
    if (kAutoRefreshIntervals[i] == ms)
      return i;
  return -1;
}

QString TabCommandRules::TabMenuCaption(int number, const QString &title) {
  // The tab text's rule with its own width: cut before the doubling, so a
  // cut never leaves half of a "&&" to underline the dots.
  return QString::number(number) + QStringLiteral(". ") +
         TabRules::ShortenCaption(title, kTabMenuTitleWidth);
}
