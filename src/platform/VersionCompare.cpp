#include "platform/VersionCompare.h"

#include <QStringList>
#include <QStringView>

namespace {

// The leading digits of a field without its leading zeros: "007b" -> "7",
// "beta" -> "". Comparing these as digit strings (longer is larger, then
// digit by digit) orders numbers of any length without overflow.
QStringView significantDigits(QStringView field) {
  qsizetype end = 0;
  while (end < field.size() && field.at(end).unicode() >= u'0' && field.at(end).unicode() <= u'9')
    ++end;
  qsizetype begin = 0;
  while (begin < end && field.at(begin) == u'0')
    ++begin;
  return field.mid(begin, end - begin);
}

int compareFields(QStringView a, QStringView b) {
  const QStringView da = significantDigits(a);
  const QStringView db = significantDigits(b);
  if (da.size() != db.size())
    return da.size() < db.size() ? -1 : 1;
  const int c = da.compare(db);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

int CompareVersions(const QString &a, const QString &b) {
  const QList<QStringView> fa = QStringView(a).trimmed().split(u'.');
  const QList<QStringView> fb = QStringView(b).trimmed().split(u'.');
  const qsizetype n = qMax(fa.size(), fb.size());
  for (qsizetype i = 0; i < n; ++i) {
    // A missing field is 0, so "5.5" and "5.5.0" are the same version.
    const QStringView x = i < fa.size() ? fa.at(i) : QStringView();
    const QStringView y = i < fb.size() ? fb.at(i) : QStringView();
    if (const int c = compareFields(x, y))
      return c;
  }
  return 0;
}
