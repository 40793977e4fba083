#pragma once

#include <QObject>

class QAction;
class QMenu;
class TabManager;
struct TovOptions;

// The File > New commands: blank, current, home page, from the clipboard, a
// new window of our own, the page in the desktop's browser, and Tab Home.
class NewTabActions : public QObject {
  Q_OBJECT
public:
  NewTabActions(TabManager &tabs, const TovOptions &options, QObject *parent);

  QMenu *menu() const { return m_menu; } // the New submenu (actFile_New)
  QAction *actFile_New = nullptr;
  QAction *actFile_New_BlankPage = nullptr;
  QAction *actFile_New_CurPage = nullptr;
  QAction *actFile_New_HomePage = nullptr;
  QAction *actFile_New_CurPageInOVN = nullptr;
  QAction *actFile_New_CurPageInIE = nullptr;
  QAction *actFile_New_FromClipboard = nullptr;
  QAction *actFile_New_OVN = nullptr;
  QAction *actOther_TabHome = nullptr;

  // Enables what depends on the settings and the clipboard; run before the
  // menu shows.
  void UpdateStates();

private:
  void updateFromClipboard();
  QAction *make(const char *name, const QString &caption, const QKeySequence &key);
  void newHomePage();
  void fromClipboard();
  void currentInSystemBrowser();
  void startNewProcess(const QString &url);

  TabManager &m_tabs;
  const TovOptions &m_options;
  QMenu *m_menu = nullptr;
};
