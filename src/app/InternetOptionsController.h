#pragma once

#include "app/TFrmInternetOptions.h"

#include <QList>
#include <QObject>

class QAction;
class QWidget;
class TabManager;
class TovSecurity;
class TovStatusBar;

// Options > Internet Options and View > Privacy Report, and the status bar
// panels that lead to them (privacy: the report; zone: the security page).
// The settings the dialog keeps reach the engine when the window starts and
// each time the dialog is confirmed.
class InternetOptionsController : public QObject {
  Q_OBJECT
public:
  // `clearing` become the buttons of the dialog's privacy page.
  InternetOptionsController(TabManager &tabs, TovSecurity &security, TovStatusBar *statusBar,
                            QWidget *window, QList<QAction *> clearing, QObject *parent = nullptr);

  QAction *actOptions_InternetOptions = nullptr;
  QAction *actView_PrivacyReport = nullptr;

  // Modal; the window then refreshes for the active page.
  void InternetOptions(TFrmInternetOptions::Page page = TFrmInternetOptions::PageGeneral);
  void PrivacyReport();
  // System.ini's languages and cookie choice, onto the engine.
  static void ApplySettings();

private:
  TabManager &m_tabs;
  TovSecurity &m_security;
  QWidget *m_window;
  QList<QAction *> m_clearing;
};
