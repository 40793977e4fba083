#include "tabs/TabRules.h"

int TabRules::NewPageIndex(int count, int active, int position, bool createBeside) {
  int index = count - 1;
  if (!createBeside)
    return index;
  if (count >= 2 && active >= 0 && active < count - 1)
    index = active + 1;
  if (position > 0 && position < count)
    index = position;
  return index;
}

int TabRules::IconForProgress(int progress, bool documentComplete, int currentIcon) {
  if (progress <= 0)
    return IconIdle;
  if (progress >= 100)
    return documentComplete ? IconLoaded : currentIcon;
  return 1 + (progress - 1) / 20; // 1..20 -> 1, 21..40 -> 2, ... 81..99 -> 5
}

bool TabRules::TakeLockMarker(QString &entry) {
  if (!entry.startsWith(QLatin1Char('*')))
    return false;
  entry.remove(0, 1);
  return true;
}

QString TabRules::ShortenCaption(const QString &title, int maxWidth) {
  // The tab bar would underline the letter after a single "&"; doubled, it
  // shows the ampersand itself.
  const auto doubled = [](QString s) { return s.replace(QLatin1Char('&'), QLatin1String("&&")); };
  if (maxWidth <= 0 || title.size() <= maxWidth)
    return doubled(title);
  int cut = maxWidth;
  // Never keep half of a character that takes two UTF-16 units.
  if (cut > 0 && title.at(cut - 1).isHighSurrogate())
    --cut;
  return doubled(title.left(cut)) + QStringLiteral("...");
}
