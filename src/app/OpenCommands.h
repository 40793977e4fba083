#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QWidget;
class TabManager;
class TFrmOpenLink;

// File > Open Link and File > Open: an address typed into the Open dialog,
// or files chosen in a file dialog, opened as tabs.
class OpenCommands : public QObject {
  Q_OBJECT
public:
  OpenCommands(TabManager &tabs, QWidget *window, QObject *parent = nullptr);

  QAction *actFile_OpenLink = nullptr; // Ctrl+L
  QAction *actFile_OpenFile = nullptr; // Ctrl+O

  void addToFileMenu(QMenu *pmFile);

  void OpenLink();
  void OpenFile();
  // What the Open dialog's Ok does with `text`: a new tab (a blank current
  // tab is used instead) or the active tab, locked when asked.
  void OpenAddress(const QString &text, bool onNewTab, bool foreground, bool lock);

private:
  TabManager &m_tabs;
  QWidget *m_window;
  QPointer<TFrmOpenLink> m_dialog; // while it is shown
};
