#pragma once

// What the write storm writes in generation `g`, shared by the storm and the
// test that kills it: every file of a generation has its own number in every
// entry and a length that follows from it, so a file cut short, or one that
// mixes two saves, does not pass for whole.

#include <QString>

namespace StormFiles {
inline QString url(qint64 g, int i) {
  return QStringLiteral("http://storm.test/%1/%2").arg(g).arg(i);
}
inline int groupCount(qint64 g) {
  return 20 + int(g % 80);
}
inline int lastVisitedCount(qint64 g) {
  return 1 + int(g % 60);
}
inline int recoveryCount(qint64 g) {
  return 1 + int(g % 300);
}
inline int urlListCount(qint64 g) {
  return 5 + int(g % 40);
}
// The settings field that carries the generation.
inline int tabsMaxWidth(qint64 g) {
  return 100 + int(g % 100000);
}
} // namespace StormFiles
