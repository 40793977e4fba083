#pragma once

#include "webview/DownloadOptions.h"

#include <QList>
#include <QMenu>
#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QWidget;
class TovWebBrowser;

// Options > Current Page Download: what the active page may download and
// run, switched one element at a time, and whether new windows inherit it.
class DownloadActions : public QObject {
  Q_OBJECT
public:
  // `currentView` gives the active tab's view, or null when there is none.
  // The submenu and its actions are children of `window` (where the language
  // files find them by name); without one, this object owns them.
  explicit DownloadActions(std::function<TovWebBrowser *()> currentView, QWidget *window = nullptr);
  ~DownloadActions() override;

  QMenu *menu() const { return m_menu; } // the submenu of actOptions_Down
  QAction *actOptions_Down = nullptr;    // opens the submenu, does nothing itself
  QAction *actOptions_Down_DLImg = nullptr;
  QAction *actOptions_Down_DLVideo = nullptr;
  QAction *actOptions_Down_DLBGSound = nullptr;
  QAction *actOptions_Down_NoScripts = nullptr;
  QAction *actOptions_Down_NoJava = nullptr;
  QAction *actOptions_Down_NoRunActivex = nullptr;
  QAction *actOptions_Down_NoDLActivex = nullptr;
  QAction *actOptions_Down_SetToDefault = nullptr;
  // Checked: a tab opened from a page's new-window request takes that page's
  // options. The main window's layout keeps it between runs.
  QAction *actOptions_Down_UseCurDLOption = nullptr;

  // Checks the toggles after the view's options; run as the Options menu opens.
  void updateChecks(TovWebBrowser *view);

private:
  QAction *addToggle(const char *name, const QString &caption, TDownloadControlOption option);
  void toggle(QAction *action, TDownloadControlOption option);
  void setToDefault();

  std::function<TovWebBrowser *()> m_currentView;
  QPointer<QMenu> m_menu;
  struct Toggle {
    QAction *action;
    TDownloadControlOption option;
  };
  QList<Toggle> m_toggles;
};
