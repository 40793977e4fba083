#include "navigation/AddressSuggestions.h"

namespace {
// Where the part after "scheme://" starts, or 0 when the text has no scheme
// (letters, then letters, digits, '+', '-' or '.').
qsizetype hostStart(QStringView s) {
  const qsizetype sep = s.indexOf(u"://");
  if (sep <= 0 || !s.at(0).isLetter())
    return 0;
  for (qsizetype i = 1; i < sep; ++i) {
    const QChar c = s.at(i);
    if (!c.isLetterOrNumber() && c != u'+' && c != u'-' && c != u'.')
      return 0;
  }
  return sep + 3;
}
} // namespace

void SuggestionIndex::setAddresses(const QStringList &addresses) {
  m_addresses = addresses;
  m_entries.clear();
  m_entries.reserve(addresses.size());
  for (const QString &a : addresses) {
    Entry e;
    e.folded = a.toCaseFolded();
    e.host = hostStart(e.folded);
    e.name = QStringView(e.folded).mid(e.host).startsWith(u"www.") ? e.host + 4 : e.host;
    m_entries.append(std::move(e));
  }
}

void SuggestionIndex::suggest(QStringView typed, int limit, QStringList &out) const {
  // Stops once out holds limit; an address already in out, from this or an earlier source, is not
  // added twice.
  for (qsizetype i = 0; i < m_entries.size() && out.size() < limit; ++i) {
    const Entry &e = m_entries.at(i);
    const QStringView f(e.folded);
    if (f.startsWith(typed) || (e.host > 0 && f.mid(e.host).startsWith(typed)) ||
        (e.name > e.host && f.mid(e.name).startsWith(typed))) {
      if (!out.contains(m_addresses.at(i)))
        out.append(m_addresses.at(i));
    }
  }
}

QString AddressSuggestions::Fold(const QString &typed) {
  qsizetype i = 0;
  while (i < typed.size() && typed.at(i) == u' ')
    ++i;
  return typed.mid(i).toCaseFolded();
}

bool AddressSuggestions::Matches(const QString &address, const QString &typed) {
  SuggestionIndex one;
  one.setAddresses({address});
  const QString folded = Fold(typed);
  // Empty typed text matches nothing, though an empty prefix would match every address.
  if (folded.isEmpty())
    return false;
  QStringList out;
  one.suggest(folded, 1, out);
  return !out.isEmpty();
}

QStringList AddressSuggestions::Collect(const QString &typed,
                                        const QVector<const AddressSuggestionSource *> &sources,
                                        int limit) {
  QStringList out;
  const QString folded = Fold(typed);
  if (folded.isEmpty())
    return out;
  for (const AddressSuggestionSource *s : sources) {
    if (out.size() >= limit)
      break;
    if (s)
      s->suggest(folded, limit, out);
  }
  return out;
}
