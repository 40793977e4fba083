#include "filter/WildcardMatch.h"

namespace {
const QChar kStar = QLatin1Char('*');
const QChar kAny = QLatin1Char('?');

// `part` (no "*" in it) against the same number of characters of `text`
// from `at`; the caller has checked that they are there.
bool matchesAt(QStringView text, qsizetype at, QStringView part) {
  const QChar *t = text.data() + at;
  for (qsizetype i = 0; i < part.size(); ++i)
    if (part[i] != kAny && part[i] != t[i])
      return false;
  return true;
}

// The leftmost position at or after `from` where `segment` matches, or -1.
qsizetype findSegment(QStringView text, qsizetype from, QStringView segment) {
  const qsizetype last = text.size() - segment.size();
  const QChar first = segment[0];
  if (first == kAny) {
    for (qsizetype at = from; at <= last; ++at)
      if (matchesAt(text, at, segment))
        return at;
    return -1;
  }
  // Jump from one occurrence of the first character to the next: the string
  // class finds a single character many at a time, and most of a long
  // address holds no candidate at all.
  for (qsizetype at = text.indexOf(first, from); at >= 0 && at <= last;
       at = text.indexOf(first, at + 1))
    if (matchesAt(text, at, segment))
      return at;
  return -1;
}
} // namespace

bool WildcardMatch(QStringView text, QStringView pattern) {
  if (pattern.isEmpty())
    return false;
  const qsizetype firstStar = pattern.indexOf(kStar);
  if (firstStar < 0)
    return text.size() == pattern.size() && matchesAt(text, 0, pattern);

  // The part before the first "*" is a prefix of the text.
  if (text.size() < firstStar || !matchesAt(text, 0, pattern.first(firstStar)))
    return false;
  qsizetype consumed = firstStar;
  qsizetype p = firstStar;
  for (;;) {
    while (p < pattern.size() && pattern[p] == kStar)
      ++p;
    const qsizetype nextStar = pattern.indexOf(kStar, p);
    if (nextStar < 0)
      break;
    const QStringView segment = pattern.sliced(p, nextStar - p);
    const qsizetype found = findSegment(text, consumed, segment);
    if (found < 0)
      return false;
    consumed = found + segment.size();
    p = nextStar;
  }
  // The tail, possibly empty, ends the text without reaching back into what
  // the segments consumed.
  const QStringView tail = pattern.sliced(p);
  if (tail.size() > text.size() - consumed)
    return false;
  return matchesAt(text, text.size() - tail.size(), tail);
}
