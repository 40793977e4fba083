#pragma once

#include <QObject>
#include <QUrl>

class QAction;
class QMenu;
class QWidget;
class TabManager;

// The Help menu: the manual that ships with the program, opened in a tab;
// the product's web site and its contact page; mail to the makers or to a
// friend through the desktop's mail program; and the About box.
class HelpMenu : public QObject {
  Q_OBJECT
public:
  HelpMenu(TabManager &tabs, QWidget *window, QObject *parent = nullptr);

  QMenu *pmHelp = nullptr;
  QAction *actHelp_HelpTopics = nullptr;
  QAction *actHelp_HomePage = nullptr;
  QAction *actHelp_Contact = nullptr;
  QAction *actHelp_Feedback = nullptr;
  QAction *actHelp_TellaFriend = nullptr;
  QAction *actHelp_About = nullptr;

  // The manual's first page: beside the program, or in the shared data of
  // the installation it belongs to. Empty when there is none.
  static QString ManualPath();
  static QUrl homePage();
  static QUrl feedbackMail();
  static QUrl tellAFriendMail();

private:
  void HelpTopics();
  void About();

  TabManager &m_tabs;
  QWidget *m_window;
  bool m_aboutOpen = false;
};
