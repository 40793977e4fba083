#pragma once

#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QWidget;
class TraceCleaner;

// Tools > Clear History: each kind of trace cleared on demand, after a
// question and with a message once it is done (the typed addresses go
// without either: they are cleared as lightly as they are made).
class ClearHistoryController : public QObject {
  Q_OBJECT
public:
  // `refreshHistory` brings the history menu and tree up to date after the
  // history changed.
  ClearHistoryController(TraceCleaner &cleaner, QWidget *window,
                         std::function<void()> refreshHistory, QObject *parent = nullptr);

  QMenu *pmiTool_ClearHis() const { return m_menu; }
  QAction *actTools_ClearHistory = nullptr; // the submenu's own item
  QAction *actTools_ClearHistory_All = nullptr;
  QAction *actTools_ClearHistory_URLinAddressBar = nullptr;
  QAction *actTools_ClearHistory_CacheWithOutCookies = nullptr;
  QAction *actTools_ClearHistory_History = nullptr;
  QAction *actTools_ClearHistory_OnlyCookies = nullptr;

private:
  bool Confirm(const char *key);
  void Cleared(const char *key);

  TraceCleaner &m_cleaner;
  QWidget *m_window;
  std::function<void()> m_refreshHistory;
  QMenu *m_menu;
};
