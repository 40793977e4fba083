#pragma once

#include <QList>
#include <QObject>

class QAction;
class QActionGroup;
class QMenu;
class QWidget;
class TabManager;

// View > Encoding: the fixed encodings, "More" with every other encoding the
// engine reads, and the checks that show which one the active page is read
// in. Choosing one reads the active page again in it. Actions and menus are
// children of `window` (where the language files find them by name).
class EncodingMenu : public QObject {
  Q_OBJECT
public:
  EncodingMenu(TabManager &tabs, QWidget *window);

  QAction *actView_Encode = nullptr; // the submenu's own action
  QAction *actView_Encode_Auto = nullptr;
  QAction *actView_Encode_English = nullptr;
  QAction *actView_Encode_GB2312 = nullptr;
  QAction *actView_Encode_Big5 = nullptr;
  QAction *actView_Encode_More = nullptr; // the "More" submenu's action

  QMenu *encodeMenu() const { return m_encode; }
  QMenu *moreMenu() const { return m_more; }

  // Puts "Encoding" into the View menu; "More" is filled the first time the
  // View menu opens.
  void addToViewMenu(QMenu *view);

private:
  void buildMore();
  void choose(const QString &charset);
  void markFixed(const QString &documentCharset);
  void markMore(const QString &documentCharset);

  TabManager &m_tabs;
  QMenu *m_encode = nullptr;
  QMenu *m_more = nullptr;
  QActionGroup *m_moreGroup = nullptr;
  QList<QAction *> m_fixed;
  bool m_moreBuilt = false;
};
