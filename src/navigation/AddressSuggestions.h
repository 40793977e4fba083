#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

// Where the address box's suggestions come from while the user types: the
// typed addresses, and any further source (the history) added after them.
class AddressSuggestionSource {
public:
  virtual ~AddressSuggestionSource() = default;
  // Appends to `out` this source's addresses that match `typed` (as folded by
  // AddressSuggestions::Fold, never empty), best first, until `out` holds
  // `limit` entries. Addresses already in `out` are skipped.
  virtual void suggest(QStringView typed, int limit, QStringList &out) const = 0;
};

// A list of addresses prepared once for matching, so each keystroke costs a
// few comparisons per address and no allocation.
class SuggestionIndex : public AddressSuggestionSource {
public:
  void setAddresses(const QStringList &addresses); // in order of preference
  const QStringList &addresses() const { return m_addresses; }
  void suggest(QStringView typed, int limit, QStringList &out) const override;

private:
  struct Entry {
    QString folded;
    qsizetype host = 0; // where the text after "scheme://" starts; 0 without a scheme
    qsizetype name = 0; // the same after a leading "www."
  };
  QStringList m_addresses;
  QVector<Entry> m_entries;
};

namespace AddressSuggestions {
// The typed text as the sources compare it: leading spaces dropped (Enter
// drops them too), case folded.
QString Fold(const QString &typed);
// Whether an address matches typed text the way the desktop's browsers match:
// the text starts the address, the address after its "scheme://", or that
// after a "www." there, all without regard to case. "goo" matches
// "http://www.google.com/"; "oogle" does not.
bool Matches(const QString &address, const QString &typed);
// The suggestions of all sources in order, without duplicates, at most
// `limit`. Empty typed text gets none.
QStringList Collect(const QString &typed, const QVector<const AddressSuggestionSource *> &sources,
                    int limit);
} // namespace AddressSuggestions
