/*
 * Keeps the popup filter list in two parallel forms: the entries as stored and shown (trimmed,
 * lowercased, sorted, with "#" on disabled ones) and the prefix patterns built from the enabled
 * ones. Load, Add and setEntries each end in rebuild(), so the patterns always follow the entries,
 * and Save writes the entries back under their indexes.
 */
#include "filter/PopupFilterList.h"

#include "filter/WildcardMatch.h"
#include "settings/DefaultLists.h"
#include "settings/IniFile.h"

#include <algorithm>

namespace {
QString normalized(const QString &text) {
  return text.trimmed().toLower();
}

bool isDisabled(const QString &entry) {
  return entry.startsWith(QLatin1Char('#'));
}
} // namespace

bool PopupFilterList::Load(IniFile &ini, const QString &section) {
  bool wroteDefaults = false;
  // The defaults go into the ini before it is read, so the loop below picks them up like any other
  // entry.
  if (!ini.sectionExists(section)) {
    const QVector<QString> &defaults = DefaultPopupFilters();
    for (int i = 0; i < defaults.size(); ++i)
      ini.writeString(section, QString::number(i), defaults.at(i));
    wroteDefaults = true;
  }
  m_entries.clear();
  for (const QString &key : ini.keys(section))
    m_entries.append(normalized(ini.readString(section, key, QString())));
  rebuild();
  return wroteDefaults;
}

void PopupFilterList::Save(IniFile &ini, const QString &section) const {
  ini.eraseSection(section);
  for (int i = 0; i < m_entries.size(); ++i)
    ini.writeString(section, QString::number(i), m_entries.at(i));
}

bool PopupFilterList::Matches(const QString &url) const {
  const QString u = url.toLower();
  // Checked before the patterns, so even the pattern "*" never matches the blank page.
  if (u == QLatin1String("about:blank"))
    return false;
  return std::any_of(m_patterns.cbegin(), m_patterns.cend(),
                     [&u](const QString &pattern) { return WildcardMatch(u, pattern); });
}

bool PopupFilterList::Add(const QString &text) {
  const QString entry = normalized(text);
  // A disabled copy counts as present: the user has already decided on it.
  const bool present = std::any_of(m_entries.cbegin(), m_entries.cend(), [&](const QString &e) {
    // A disabled entry is compared without its "#", so "#abc" blocks a second "abc".
    return QStringView(e).sliced(isDisabled(e) ? 1 : 0) == entry;
  });
  if (present)
    return false;
  m_entries.append(entry);
  rebuild();
  return true;
}

void PopupFilterList::setEntries(const QStringList &entries) {
  m_entries.clear();
  for (const QString &e : entries)
    m_entries.append(normalized(e));
  rebuild();
}

void PopupFilterList::rebuild() {
  // Because the entries are sorted here, Save writes the keys in sorted order, not in the order
  // they were read.
  std::stable_sort(m_entries.begin(), m_entries.end(), [](const QString &a, const QString &b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  m_patterns.clear();
  for (const QString &e : m_entries)
    if (!isDisabled(e))
      m_patterns.append(e + QLatin1Char('*'));
}
