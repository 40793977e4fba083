#include "FuzzInput.h"

#include "filter/WildcardMatch.h"

#include <vector>

namespace {
// The textbook table over every pair of positions: slow, but plainly right.
bool reference(QStringView text, QStringView pattern) {
  if (pattern.isEmpty())
    return false;
  const qsizetype n = text.size();
  const qsizetype m = pattern.size();
  // row[j]: the pattern so far matches text[0, j).
  std::vector<char> row(n + 1, 0), next(n + 1, 0);
  row[0] = 1;
  for (qsizetype i = 0; i < m; ++i) {
    const QChar p = pattern[i];
    if (p == u'*') {
      next[0] = row[0];
      for (qsizetype j = 1; j <= n; ++j)
        next[j] = row[j] || next[j - 1];
    } else {
      next[0] = 0;
      for (qsizetype j = 1; j <= n; ++j)
        next[j] = row[j - 1] && (p == u'?' || p == text[j - 1]);
    }
    row.swap(next);
  }
  return row[n];
}
} // namespace

// The input is the pattern, a NUL, then the text; both are read as Latin-1
// so a small alphabet of bytes spans every character the matcher treats
// apart ('*', '?', the rest).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const auto [patternBytes, textBytes] = fuzz::splitAtNul(fuzz::bytes(data, size));
  const QString pattern = QString::fromLatin1(patternBytes);
  const QString text = QString::fromLatin1(textBytes);
  const bool got = WildcardMatch(text, pattern);
  if (qint64(text.size()) * pattern.size() <= 1'000'000 && got != reference(text, pattern))
    fuzz::fail("the matcher disagrees with the reference");
  return 0;
}
