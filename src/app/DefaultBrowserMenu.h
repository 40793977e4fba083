#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;
struct TovOptions;

// Tools > Default Browser: us or the browser the desktop had, as radio
// items that show which one handles web addresses now.
class DefaultBrowserMenu : public QObject {
  Q_OBJECT
public:
  DefaultBrowserMenu(TovOptions &options, QWidget *window, QObject *parent = nullptr);

  QMenu *menu() const { return m_menu; }
  QAction *actTools_DefBrowser = nullptr; // the submenu's own item
  QAction *actTools_RegistBrowser_OV = nullptr;
  QAction *actTools_RegistBrowser_IE = nullptr;

  // The checks, as the menu shows them when it opens.
  void UpdateChecks();

private:
  TovOptions &m_options;
  QMenu *m_menu;
};
