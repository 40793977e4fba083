#pragma once

#include "folders/ShellFolder.h"

class HistoryStore;

// The history as a folder for the menus: days (newest first), then the sites
// visited that day, then their pages. A page item's path is its address; its
// info tip is the title, a line break and the address, which is where the
// history menu reads the address from.
class HistoryFolder : public ShellFolder {
public:
  // The root (the days). `store` outlives every folder made from it.
  explicit HistoryFolder(const HistoryStore &store);

  QString id() const override;
  QList<ShellItemInfo> items() const override;
  bool hasOwnOrder() const override { return true; }
  bool canHoldFiles() const override { return m_level == Pages; }
  std::unique_ptr<ShellFolder> subFolder(const ShellItemInfo &item) const override;
  QIcon icon(const ShellItemInfo &item) const override;

private:
  enum Level { Days, Sites, Pages };
  HistoryFolder(const HistoryStore &store, Level level, qint64 day, const QString &site);

  const HistoryStore &m_store;
  Level m_level = Days;
  qint64 m_day = 0;
  QString m_site;
};
