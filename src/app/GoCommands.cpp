#include "app/GoCommands.h"

#include "chrome/IconOnFirstUse.h"
#include "i18n/Messages.h"
#include "navigation/TravelMenu.h"
#include "system/HomePage.h"
#include "tabs/PageEventHandlers.h"
#include "tabs/TWBList.h"
#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QMenu>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

GoCommands::GoCommands(TabManager &tabs, QWidget *window, Hooks hooks, QObject *parent)
    : QObject(parent), m_tabs(tabs), m_hooks(std::move(hooks)) {
  const auto icon = [](QStyle::StandardPixmap which) { return StandardIconOnFirstUse(which); };
  const auto make = [window](const char *name, const QString &text, const QString &hint,
                             const QIcon &image, const QKeySequence &key) {
    auto *a = new QAction(image, text, window);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(key);
    if (!hint.isEmpty()) {
      a->setToolTip(hint);
      a->setStatusTip(hint);
    }
    return a;
  };
  // Alt+Left and Alt+Right are the desktop's keys for a page's history.
  actView_GoTo_Back = make("actView_GoTo_Back", QStringLiteral("&Back"), QStringLiteral("Go Back"),
                           icon(QStyle::SP_ArrowBack), QKeySequence(Qt::ALT | Qt::Key_Left));
  actView_GoTo_Forward =
      make("actView_GoTo_Forward", QStringLiteral("&Forward"), QStringLiteral("Go Forward"),
           icon(QStyle::SP_ArrowForward), QKeySequence(Qt::ALT | Qt::Key_Right));
  actView_GoTo_Home =
      make("actView_GoTo_Home", QStringLiteral("&Home Page"), QStringLiteral("Go Home"),
           icon(QStyle::SP_DirHomeIcon), QKeySequence(Qt::ALT | Qt::Key_Home));
  // No key for Stop: Escape belongs to the page (its own dialogs, full
  // screen); Shift+Esc stops every tab.
  actView_StopCurrent = make("actView_StopCurrent", QStringLiteral("Sto&p"), QStringLiteral("Stop"),
                             icon(QStyle::SP_BrowserStop), {});
  actView_RefreshCurrent =
      make("actView_RefreshCurrent", QStringLiteral("&Refresh"), QStringLiteral("Refresh"),
           icon(QStyle::SP_BrowserReload), QKeySequence(Qt::Key_F5));
  actView_RefreshCurrent2 =
      make("actView_RefreshCurrent2", QStringLiteral("&Refresh"), QStringLiteral("Refresh"),
           QIcon(), QKeySequence(Qt::CTRL | Qt::Key_R));
  // Until the active page says otherwise.
  actView_GoTo_Back->setEnabled(false);
  actView_GoTo_Forward->setEnabled(false);
  connect(actView_GoTo_Back, &QAction::triggered, this, &GoCommands::GoBack);
  connect(actView_GoTo_Forward, &QAction::triggered, this, &GoCommands::GoForward);
  connect(actView_GoTo_Home, &QAction::triggered, this, &GoCommands::GoHome);
  connect(actView_StopCurrent, &QAction::triggered, this, &GoCommands::StopCurrent);
  connect(actView_RefreshCurrent, &QAction::triggered, this, &GoCommands::RefreshCurrent);
  connect(actView_RefreshCurrent2, &QAction::triggered, this, &GoCommands::RefreshCurrent);
  // Ctrl+R is a second key for Refresh, in no menu: it needs the window.
  window->addAction(actView_RefreshCurrent2);

  pmGoBack = new TravelMenu(tabs, TravelLog::Back, window);
  pmGoForward = new TravelMenu(tabs, TravelLog::Forward, window);
  for (TravelMenu *list : {pmGoBack, pmGoForward})
    connect(list, &TravelMenu::traveled, this, [this](TovWebBrowser *view) { afterTravel(view); });
}

void GoCommands::addToViewMenu(QMenu *pmView) {
  QMenu *goTo = pmView->addMenu(QStringLiteral("&Go To"));
  goTo->setObjectName(QStringLiteral("pmiView_GoTo"));
  goTo->addAction(actView_GoTo_Back);
  goTo->addAction(actView_GoTo_Forward);
  goTo->addSeparator();
  goTo->addAction(actView_GoTo_Home);
  // The page may have changed since the last word from its tab reached the
  // actions.
  connect(goTo, &QMenu::aboutToShow, this, [this] {
    const TWBList *page = m_tabs.CurrentPage();
    actView_GoTo_Back->setEnabled(page && page->CanGoBack);
    actView_GoTo_Forward->setEnabled(page && page->CanGoForward);
  });
  pmView->addAction(actView_StopCurrent);
  pmView->addAction(actView_RefreshCurrent);
  pmView->addSeparator();
}

void GoCommands::addToToolBar(QToolBar *bar) {
  for (auto [action, list] : {std::pair<QAction *, QMenu *>{actView_GoTo_Back, pmGoBack},
                              {actView_GoTo_Forward, pmGoForward}}) {
    // A button of its own, so it stays with its list when the user
    // rearranges the bar.
    auto *button = new QToolButton(bar);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(bar->iconSize());
    button->setToolButtonStyle(bar->toolButtonStyle());
    bar->addWidget(button);
    button->setObjectName(QStringLiteral("tbtn") + action->objectName().mid(3));
    button->setMenu(list);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    // The list scrolls rather than run past the bottom of the screen.
    connect(list, &QMenu::aboutToShow, button, [this, button, list] {
      if (m_hooks.limitMenuHeight)
        m_hooks.limitMenuHeight(list, button->mapToGlobal(QPoint(0, button->height())));
    });
  }
  bar->addAction(actView_StopCurrent);
  bar->addAction(actView_RefreshCurrent);
  bar->addAction(actView_GoTo_Home);
}

void GoCommands::GoBack() {
  if (TovWebBrowser *view = m_tabs.CurrentView()) {
    view->GoBack();
    afterTravel(view);
  }
}

void GoCommands::GoForward() {
  if (TovWebBrowser *view = m_tabs.CurrentView()) {
    view->GoForward();
    afterTravel(view);
  }
}

void GoCommands::afterTravel(TovWebBrowser *view) {
  if (m_hooks.showAddress)
    m_hooks.showAddress(PageEventHandlers::DisplayAddress(view));
  PageEventHandlers::FocusView(view);
}

void GoCommands::GoHome() {
  if (TovWebBrowser *view = m_tabs.CurrentView())
    m_tabs.NavigatePage(view, GetHomePage());
}

void GoCommands::StopCurrent() {
  TovWebBrowser *view = m_tabs.CurrentView();
  if (!view)
    return;
  view->Stop();
  // A load stopped before its page arrived leaves the tab saying
  // "Loading...": the title handling puts the page's title back, as if the
  // page had just announced it.
  const int index = m_tabs.indexOf(view);
  if (m_tabs.pageControl()->tabText(index) == Messages::text("COV_LoadingDoc")) {
    const QString title = view->Title();
    emit view->titleChanged(title.isEmpty() ? view->LocationURL() : title);
  }
  emit m_tabs.throbberChanged(view->Busy());
}

void GoCommands::RefreshCurrent() {
  if (TovWebBrowser *view = m_tabs.CurrentView()) {
    view->Refresh();
    if (m_hooks.updateSecurityZone)
      m_hooks.updateSecurityZone(view);
  }
}
