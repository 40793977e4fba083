/*
 * Keeps closed pages in a list that adds at the end, takes from either end or by address, and
 * builds their numbered menu captions.
 */
#include "tabs/UndoList.h"

bool UndoList::Add(const QString &title, const QString &url) {
  if (url.isEmpty() || url.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0)
    return false;
  m_entries.append(TUndoList{title.isEmpty() ? url : title, url});
  return true;
}

std::optional<TUndoList> UndoList::TakeNewest() {
  if (m_entries.isEmpty())
    return std::nullopt;
  return m_entries.takeLast();
}

QStringList UndoList::TakeAllNewestFirst() {
  QStringList urls;
  urls.reserve(m_entries.size());
  for (auto it = m_entries.crbegin(); it != m_entries.crend(); ++it)
    urls << it->URL;
  m_entries.clear();
  return urls;
}

bool UndoList::RemoveFirst(const QString &url) {
  for (int i = 0; i < m_entries.size(); ++i) {
    if (m_entries[i].URL == url) {
      m_entries.removeAt(i);
      return true;
    }
  }
  return false;
}

QString UndoList::Caption(int n, const TUndoList &entry) {
  QString text = entry.Title.isEmpty() ? entry.URL : entry.Title;
  text.replace(QLatin1Char('&'), QLatin1String("&&"));
  // For example, a 45-character title gives "3. " plus its first 40 characters plus "...", while a
  // title of up to 40 characters gives "3.   " plus the whole text.
  if (text.size() <= CaptionWidth)
    return QString::number(n) + QStringLiteral(".   ") + text;
  int cut = CaptionWidth;
  // Never keep half of a character that takes two UTF-16 units, nor half of
  // a doubled "&", which would underline the full stop after it.
  if (text.at(cut - 1).isHighSurrogate())
    --cut;
  // Counts the run of "&" that ends the kept part; an odd run means the last doubled "&" was
  // split, so one more character is dropped.
  int ampersands = 0;
  while (ampersands < cut && text.at(cut - 1 - ampersands) == QLatin1Char('&'))
    ++ampersands;
  if (ampersands % 2)
    --cut;
  return QString::number(n) + QStringLiteral(". ") + text.left(cut) + QStringLiteral("...");
}
