#pragma once

#include <QList>

class AddressBar;
class HistoryStore;

// The traces browsing leaves behind and how they are cleared: the history,
// the addresses typed into the address box, the engine's cache files and its
// cookies. The window's close clears what Close_ClearHistory_Mode selects.
class TraceCleaner {
public:
  TraceCleaner(HistoryStore &history, AddressBar &addressBar);

  // Close_ClearHistory_Mode bits.
  enum Bits {
    AllHistory = 1,
    TypedAddresses = 2,
    CacheFiles = 4, // without cookies
    UrlHistory = 8,
    Cookies = 16,
  };

  // The address box's list and its stored copy.
  void ClearTypedUrls();
  // Every visit (with the engine's memory of visited links), then the typed
  // addresses, which are history too.
  void ClearUrlHistory();
  void ClearCache(bool cookies, bool files);
  // Silent, at exit. "All history" clears everything and makes the other
  // bits moot; otherwise each bit clears its own store.
  void ClearOnExit(int mode);

  // One clearing of a store, in the order a mode runs them. A cache step is
  // one pass over the cache, taking the kinds of entry it names.
  struct Step {
    enum Kind { TypedUrls, UrlHistory, Cache } kind;
    bool cookies = false;
    bool files = false;
    friend bool operator==(const Step &, const Step &) = default;
  };
  static QList<Step> ExitSteps(int mode);

private:
  HistoryStore &m_history;
  AddressBar &m_addressBar;
};
