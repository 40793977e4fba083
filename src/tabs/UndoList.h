#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One closed page.
struct TUndoList {
  QString Title; // the page's title when it closed, or its address when it had none
  QString URL;
};

// The pages closed in this session, oldest first, newest last. Duplicates
// stay: closing the same address twice gives two entries. Nothing limits its
// length and nothing saves it; it lives as long as the window.
class UndoList {
public:
  // Adds a closed page. A page without an address or at "about:blank" has
  // nothing to bring back and adds nothing; returns whether it was added.
  bool Add(const QString &title, const QString &url);

  bool isEmpty() const { return m_entries.isEmpty(); }
  int size() const { return m_entries.size(); }
  const QList<TUndoList> &entries() const { return m_entries; }

  // Removes and returns the newest entry; nothing when the list is empty.
  std::optional<TUndoList> TakeNewest();
  // Every address from the newest to the oldest; the list is emptied.
  QStringList TakeAllNewestFirst();
  // Removes the oldest entry with this address; false when none has it.
  bool RemoveFirst(const QString &url);
  void Clear() { m_entries.clear(); }

  // The menu caption of entry number n (counted from 1 at the oldest): the
  // title, or the address without one, with every "&" doubled so the menu
  // shows it; beyond 40 characters it is cut and "..." follows.
  static QString Caption(int n, const TUndoList &entry);
  static constexpr int CaptionWidth = 40;

private:
  QList<TUndoList> m_entries;
};
