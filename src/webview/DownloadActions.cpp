/*
 * Builds a submenu of checkable download options that act on whichever view currentView returns at
 * the moment of the click. Each toggle adds or removes one option in that view's host options and
 * reloads the view. The reset entry restores the default set, and updateChecks sets every check
 * from a given view's options.
 */
#include "webview/DownloadActions.h"

#include "webview/PageHostOptions.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QMenu>

// The menu gets window as its parent, so with a window it goes when the window goes; the
// destructor deletes it only when it has no parent.
DownloadActions::DownloadActions(std::function<TovWebBrowser *()> currentView, QWidget *window)
    : QObject(window), m_currentView(std::move(currentView)),
      m_menu(new QMenu(QStringLiteral("&Current Page Download"), window)) {
  m_menu->setObjectName(QStringLiteral("pmiOptionsDown"));
  actOptions_Down = m_menu->menuAction();
  actOptions_Down->setObjectName(QStringLiteral("actOptions_Down"));

  actOptions_Down_DLImg =
      addToggle("actOptions_Down_DLImg", QStringLiteral("DownLoad &Images"), DLCTL_DLIMAGES);
  actOptions_Down_DLVideo =
      addToggle("actOptions_Down_DLVideo", QStringLiteral("DownLoad &Videos"), DLCTL_VIDEOS);
  actOptions_Down_DLBGSound = addToggle(
      "actOptions_Down_DLBGSound", QStringLiteral("DownLoad &BackGround Sound"), DLCTL_BGSOUNDS);
  actOptions_Down_NoScripts =
      addToggle("actOptions_Down_NoScripts", QStringLiteral("Disable &Scripts"), DLCTL_NO_SCRIPTS);
  actOptions_Down_NoJava =
      addToggle("actOptions_Down_NoJava", QStringLiteral("Disable &Java Applet"), DLCTL_NO_JAVA);
  actOptions_Down_NoRunActivex = addToggle(
      "actOptions_Down_NoRunActivex", QStringLiteral("Disable &Activex"), DLCTL_NO_RUNACTIVEXCTLS);
  actOptions_Down_NoDLActivex =
      addToggle("actOptions_Down_NoDLActivex", QStringLiteral("No DownLoad A&ctivex"),
                DLCTL_NO_DLACTIVEXCTLS);
  m_menu->addSeparator();

  actOptions_Down_SetToDefault = m_menu->addAction(QStringLiteral("Reset To &Default Settings"));
  actOptions_Down_SetToDefault->setObjectName(QStringLiteral("actOptions_Down_SetToDefault"));
  connect(actOptions_Down_SetToDefault, &QAction::triggered, this, &DownloadActions::setToDefault);

  actOptions_Down_UseCurDLOption = m_menu->addAction(QStringLiteral("I&nherit These Settings"));
  actOptions_Down_UseCurDLOption->setObjectName(QStringLiteral("actOptions_Down_UseCurDLOption"));
  actOptions_Down_UseCurDLOption->setCheckable(true);
  // Checked until the window's layout gives it the state kept from the last
  // run (and keeps it from then on).
  actOptions_Down_UseCurDLOption->setChecked(true);
}

DownloadActions::~DownloadActions() {
  if (m_menu && !m_menu->parent())
    delete m_menu;
}

// Each toggle is kept with its option in m_toggles, so updateChecks can set every check later.
QAction *DownloadActions::addToggle(const char *name, const QString &caption,
                                    TDownloadControlOption option) {
  QAction *a = m_menu->addAction(caption);
  a->setObjectName(QString::fromLatin1(name));
  a->setCheckable(true);
  connect(a, &QAction::triggered, this, [this, a, option] { toggle(a, option); });
  m_toggles.append({a, option});
  return a;
}

// QAction flips a checkable action's state before it emits triggered, so isChecked already holds
// the new state here.
void DownloadActions::toggle(QAction *action, TDownloadControlOption option) {
  TovWebBrowser *view = m_currentView ? m_currentView() : nullptr;
  if (!view) {
    // Nothing to apply it to: the check goes back to what it was.
    action->setChecked(!action->isChecked());
    return;
  }
  // Works on a copy of the options and writes it back whole; the view is then refreshed so the
  // page loads again under them.
  TDownloadControlOptions options = view->hostOptions().DownloadOptions();
  if (action->isChecked())
    options.insert(option);
  else
    options.remove(option);
  view->hostOptions().setDownloadOptions(options);
  view->Refresh();
}

void DownloadActions::setToDefault() {
  TovWebBrowser *view = m_currentView ? m_currentView() : nullptr;
  if (!view)
    return;
  view->hostOptions().setDownloadOptions(DefaultDownloadOptions());
  view->Refresh();
}

// With no view, every check is cleared.
void DownloadActions::updateChecks(TovWebBrowser *view) {
  for (const Toggle &t : m_toggles)
    t.action->setChecked(view && view->hostOptions().DownloadOptions().contains(t.option));
}
