#pragma once

#include <QString>
#include <QStringList>

class IniFile;

// The popup filter list: address patterns whose pages may not open in a
// fresh tab. Entries are kept lowercased and trimmed; one starting with "#"
// is disabled (kept, so the options dialog can show it unchecked, but it never
// matches). The list is kept in ascending order without regard to case; the
// order means nothing, it only makes the file and the dialog tidy.
//
// In Browser.ini it is one section, the entries under the keys "0", "1", ...
class PopupFilterList {
public:
  static QString DefaultSection() { return QStringLiteral("PopupFilterList"); }

  // Fills the list from `section` of `ini`, in file order, values trimmed and
  // lowercased, empty ones included (an empty entry matches every address).
  // A missing section is first written into `ini` with the default patterns;
  // returns true then, and the caller saves the file.
  bool Load(IniFile &ini, const QString &section = DefaultSection());
  // Erases `section` of `ini` and writes every entry under its index. The
  // caller saves the file.
  void Save(IniFile &ini, const QString &section = DefaultSection()) const;

  // True when an enabled entry, as a prefix, matches the address (both
  // lowercased). "about:blank" never matches.
  bool Matches(const QString &url) const;

  // Adds `text`, lowercased and trimmed, unless an entry equal to it is there
  // already, enabled or not. Returns true when it was added.
  bool Add(const QString &text);

  const QStringList &entries() const { return m_entries; }
  // Replaces the whole list (what the options dialog edits).
  void setEntries(const QStringList &entries);

private:
  void rebuild(); // sorts, and makes the patterns of the enabled entries

  QStringList m_entries;
  // Each enabled entry with "*" appended: the test is a prefix test. Kept
  // beside the entries so testing an address allocates nothing per entry.
  QStringList m_patterns;
};
