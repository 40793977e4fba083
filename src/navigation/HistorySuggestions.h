#pragma once

#include "navigation/AddressSuggestions.h"

class HistoryStore;

// The address box's suggestions from the history, after the typed
// addresses: most visited first, then most recent.
class HistorySuggestions : public AddressSuggestionSource {
public:
  explicit HistorySuggestions(const HistoryStore &store) : m_store(store) {}
  void suggest(QStringView typed, int limit, QStringList &out) const override;

private:
  const HistoryStore &m_store;
};
