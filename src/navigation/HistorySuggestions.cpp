#include "navigation/HistorySuggestions.h"

#include "folders/HistoryStore.h"

void HistorySuggestions::suggest(QStringView typed, int limit, QStringList &out) const {
  if (out.size() >= limit)
    return;
  // Ask for the full count: some may be typed addresses already in `out`.
  for (const QString &url : m_store.completion(typed.toString(), limit)) {
    if (out.size() >= limit)
      break;
    if (!out.contains(url))
      out.append(url);
  }
}
