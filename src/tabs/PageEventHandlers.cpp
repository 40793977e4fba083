#include "tabs/PageEventHandlers.h"

#include "chrome/TovStatusBar.h"
#include "i18n/Messages.h"
#include "settings/TovOptions.h"
#include "system/TovSecurity.h"
#include "tabs/PageEventRules.h"
#include "tabs/TabManager.h"
#include "tabs/TabRules.h"
#include "webview/OfflineMode.h"
#include "webview/TovWebBrowser.h"

#include <QMessageBox>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTimer>

#include <utility>

namespace {
const QString kAboutBlank = QStringLiteral("about:blank");

bool isAboutBlank(const QString &url) {
  return url.compare(kAboutBlank, Qt::CaseInsensitive) == 0;
}

QWidget *defaultScriptErrorBox(QWidget *owner, const ScriptErrorInfo &e) {
  auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Kovra Browser"),
                              Messages::text("COV_ScriptError"), QMessageBox::Ok, owner);
  // One pass: addresses and messages may hold "%1" themselves.
  QString details = QStringLiteral("Page: %1\nLine: %2\nError: %3")
                        .arg(e.page, QString::number(e.line), e.message);
  if (!e.source.isEmpty() && e.source != e.page)
    details += QStringLiteral("\nScript: ") + e.source;
  box->setInformativeText(details);
  box->setAttribute(Qt::WA_DeleteOnClose);
  // Not modal: the page and the rest of the browser go on while it is shown.
  box->setWindowModality(Qt::NonModal);
  box->show();
  return box;
}
} // namespace

PageEventHandlers::PageEventHandlers(TabManager &tabs, TovStatusBar *statusBar,
                                     TovSecurity &security, const TovOptions &options,
                                     AddFavorite addFavorite, Hooks hooks, QObject *parent)
    : QObject(parent), m_tabs(tabs), m_bar(statusBar), m_security(security), m_options(options),
      m_addFavorite(std::move(addFavorite)), m_hooks(std::move(hooks)) {
  if (!m_hooks.showScriptError)
    m_hooks.showScriptError = defaultScriptErrorBox;

  // Pages of the restricted zone load without scripts and plugins, whichever
  // tab they are in.
  TovWebBrowser::setRestrictedZoneTest([this](const QString &url) {
    return m_security.MapUrlToZone(url) == TovSecurity::Restricted;
  });

  for (const TWBList *page : m_tabs.PageList())
    wire(page->WebView);
  connect(&m_tabs, &TabManager::pageCreated, this, &PageEventHandlers::wire);
  connect(&m_tabs, &TabManager::activePageRefreshed, this, [this](TovWebBrowser *view) {
    UpdateSecurityZone(view);
    RefreshStatusBar();
  });
  connect(&m_tabs, &TabManager::statusTextChanged, this, &PageEventHandlers::onStatusText);
  wireStatusBar();
}

PageEventHandlers::~PageEventHandlers() {
  TovWebBrowser::setRestrictedZoneTest({});
}

void PageEventHandlers::wire(TovWebBrowser *v) {
  connect(v, &TovWebBrowser::titleChanged, this, [this, v] { onTitle(v); });
  const QPointer<PageEventHandlers> self(this);
  v->OnBeforeNavigate = [self](TovWebBrowser *view, const QString &url) {
    return self && self->BeforeRequest(view, url);
  };
  connect(v, &TovWebBrowser::navigationStarted, this,
          [this, v](const QString &url) { BeforeNavigate2(v, url); });
  connect(v, &TovWebBrowser::navigateError, this, [v] { v->setNavigationFailed(true); });
  connect(v, &TovWebBrowser::renderProcessGone, this, [this, v] { onRenderProcessGone(v); });
  connect(v, &TovWebBrowser::documentCompleted, this, [this, v] { DocumentComplete(v); });
  connect(v, &TovWebBrowser::secureLockIconChanged, this, [this, v](int state) {
    if (TWBList *page = pageOf(v)) {
      page->SecureLockIcon = state;
      if (isVisible(v))
        RefreshStatusBar();
    }
  });
  connect(v, &TovWebBrowser::privacyImpactedChanged, this, [this, v](bool impacted) {
    if (TWBList *page = pageOf(v)) {
      page->PrivacyImpacted = impacted;
      if (isVisible(v))
        RefreshStatusBar();
    }
  });
  // Queued handlers hold the view weakly: it may be gone when they run.
  const QPointer<TovWebBrowser> weak(v);
  // A view asked to close closes its tab, after the event that asked.
  connect(
      v, &TovWebBrowser::closeQueried, this,
      [this, weak] {
        if (weak)
          m_tabs.ClosePage(m_tabs.indexOf(weak));
      },
      Qt::QueuedConnection);
  connect(v, &TovWebBrowser::messageShowing, this, [this, v] { activate(v); });
  connect(v, &TovWebBrowser::scriptError, this,
          [this, v](const QString &source, int line, const QString &message) {
            onScriptError(v, source, line, message);
          });

  // The external object. Its dialogs open after the engine's message has
  // been handled (queued), so the page goes on running meanwhile; a page gets
  // one of them at a time, however often it calls.
  const auto guarded = [this](auto call) {
    if (m_inExternalCall)
      return;
    QScopedValueRollback<bool> busy(m_inExternalCall, true);
    call();
  };
  connect(
      v, &TovWebBrowser::externalAddFavorite, this,
      [this, weak, guarded](const QString &url, const QString &title) {
        guarded([&] {
          if (weak && m_addFavorite)
            m_addFavorite(weak->window(), url, title);
        });
      },
      Qt::QueuedConnection);
  connect(
      v, &TovWebBrowser::externalImportExportFavorites, this,
      [this, weak, guarded](bool import, const QString &path) {
        guarded([&] {
          if (weak && m_hooks.importExportFavorites)
            m_hooks.importExportFavorites(weak->window(), import, path);
        });
      },
      Qt::QueuedConnection);
  connect(
      v, &TovWebBrowser::externalShowBrowserUI, this,
      [this, weak, guarded](const QString &name) {
        guarded([&] {
          if (weak)
            onShowBrowserUI(weak, name);
        });
      },
      Qt::QueuedConnection);
}

bool PageEventHandlers::isVisible(const TovWebBrowser *view) const {
  return view && view == m_tabs.CurrentView();
}

TWBList *PageEventHandlers::pageOf(const TovWebBrowser *view) const {
  const int i = m_tabs.indexOf(view);
  return i >= 0 ? m_tabs.PageList()[i] : nullptr;
}

void PageEventHandlers::activate(TovWebBrowser *view) {
  const int index = m_tabs.indexOf(view);
  if (index < 0 || view == m_tabs.CurrentView())
    return;
  m_tabs.pageControl()->setCurrentIndex(index);
  // The question is about to be asked: the window follows the page now, not
  // after the dialog.
  m_tabs.RefreshActivePage();
}

bool PageEventHandlers::IsPageUnavailable(const TWBList *page) {
  // The engine reports failed navigations and lost page processes, both of
  // which set the flag; error pages need no guessing from titles.
  return page && page->WebView && page->WebView->NavigationFailed();
}

QString PageEventHandlers::DisplayAddress(const TovWebBrowser *view) {
  return view ? PageEventRules::DisplayAddress(view->LocationURL()) : QString();
}

void PageEventHandlers::FocusView(TovWebBrowser *view) {
  if (view)
    view->FocusView();
}

void PageEventHandlers::UpdateSecurityZone(TovWebBrowser *view, const QString &url) {
  if (!isVisible(view))
    return;
  QString target = url.isEmpty() ? view->LocationURL() : url;
  if (target.isEmpty())
    target = kAboutBlank;
  m_security.setURL(target);
  if (m_bar)
    m_bar->setZone(m_security.ZoneIndex(), m_security.ZoneDisplayName());
}

void PageEventHandlers::RefreshStatusBar() {
  if (!m_bar)
    return;
  m_bar->setOffline(OfflineMode::isOffline());
  if (const TWBList *page = m_tabs.CurrentPage()) {
    m_bar->setSecureLockIcon(page->SecureLockIcon);
    m_bar->setPrivacyImpacted(page->PrivacyImpacted);
  }
  m_bar->refresh();
}

void PageEventHandlers::onTitle(TovWebBrowser *view) {
  // The tab manager has set the title, tab caption and window caption.
  if (!isVisible(view) || (m_hooks.addressBoxFocused && m_hooks.addressBoxFocused()))
    return;
  if (!isAboutBlank(view->LocationURL()))
    emit addressShown(DisplayAddress(view));
}

void PageEventHandlers::onStatusText(const QString &text) {
  const bool noEffect = m_hooks.disableStatusBarTextEffect && m_hooks.disableStatusBarTextEffect();
  if (m_bar && PageEventRules::StatusTextShown(text, noEffect))
    m_bar->setStatusText(text);
}

bool PageEventHandlers::BeforeRequest(TovWebBrowser *view, const QString &url) {
  // Both act on the request itself, so both come before it goes: the
  // connection is checked before the offline switch is asked, and a listed
  // popup address is never fetched.
  if (m_options.AutoOffline_Enable && m_options.AutoOffline_Mode == 1)
    OfflineMode::setOfflineByConnection();
  return !view->Closing() && m_hooks.popupListTest && m_hooks.popupListTest(view, url);
}

void PageEventHandlers::BeforeNavigate2(TovWebBrowser *view, const QString &url) {
  UpdateSecurityZone(view, url);
  // A crashed page coming back (Refresh) gets its own caption again; a new
  // address sets its caption itself.
  const int index = m_tabs.indexOf(view);
  QTabWidget *pgc = m_tabs.pageControl();
  if (index >= 0 && pgc->tabText(index) == Messages::text("COV_PageCrashedCaption"))
    pgc->setTabText(index, view->Title().isEmpty()
                               ? Messages::text("COV_LoadingDoc")
                               : TabRules::ShortenCaption(view->Title(), m_options.TabsMaxWidth));
  view->setNavigationFailed(false);
}

void PageEventHandlers::DocumentComplete(TovWebBrowser *view) {
  UpdateSecurityZone(view);
  const int index = m_tabs.indexOf(view);
  if (index < 0 || m_tabs.isLocked(index))
    return;
  QTabWidget *pgc = m_tabs.pageControl();
  const QString location = view->LocationURL();
  if (isAboutBlank(location) && pgc->tabText(index) == Messages::text("COV_LoadingDoc"))
    pgc->setTabText(index, kAboutBlank);
  if (TabManager::IsBlankPage(view)) {
    view->SetBodyHtml(PageEventRules::BlankPageHtml(m_options.PopupsBlocked));
    pgc->setTabText(index, kAboutBlank);
    if (isVisible(view)) {
      emit addressShown(QString());
      emit addressBoxFocusRequested();
    }
    return;
  }
  if (isVisible(view) && !(m_hooks.addressBoxFocused && m_hooks.addressBoxFocused())) {
    emit addressShown(DisplayAddress(view));
    FocusView(view);
  }
}

void PageEventHandlers::onRenderProcessGone(TovWebBrowser *view) {
  // The tab stays, showing what is left of the page, and counts as
  // unavailable until a refresh loads it again.
  view->setNavigationFailed(true);
  // Icon and caption say so; a locked tab keeps its lock icon.
  m_tabs.UpdatePageIcon(view);
  const int index = m_tabs.indexOf(view);
  if (index >= 0)
    m_tabs.pageControl()->setTabText(index, Messages::text("COV_PageCrashedCaption"));
  if (isVisible(view) && m_bar)
    m_bar->setStatusText(Messages::text("COV_PageCrashed"));
  emit pageCrashed(view);
}

void PageEventHandlers::onScriptError(TovWebBrowser *view, const QString &source, int line,
                                      const QString &message) {
  if (m_hooks.noScriptMsg && m_hooks.noScriptMsg())
    return;
  // One error window at a time: a page that fails in a loop must not bury
  // the user in boxes.
  if (m_errorWindow || !m_hooks.showScriptError)
    return;
  const ScriptErrorInfo info{view->LocationURL(), source, line, message};
  m_errorWindow = m_hooks.showScriptError(view->window(), info);
}

void PageEventHandlers::onShowBrowserUI(TovWebBrowser *view, const QString &name) {
  if (name == QLatin1String("organizefavorites") && m_hooks.organizeFavorites)
    m_hooks.organizeFavorites(view->window());
  else if (name == QLatin1String("languagedialog") && m_hooks.languageDialog)
    m_hooks.languageDialog(view->window());
}

void PageEventHandlers::wireStatusBar() {
  if (!m_bar)
    return;
  connect(&m_tabs, &TabManager::progressTextChanged, m_bar, &TovStatusBar::setProgressText);
  connect(&m_tabs, &TabManager::tabCountTextChanged, m_bar, &TovStatusBar::setTabCountText);
  connect(OfflineMode::instance(), &OfflineMode::offlineChanged, m_bar, &TovStatusBar::setOffline);
  connect(m_bar, &TovStatusBar::offlineToggleRequested, this,
          [] { OfflineMode::setOffline(!OfflineMode::isOffline()); });
  connect(m_bar, &TovStatusBar::firstTabRequested, this,
          [this] { m_tabs.pageControl()->setCurrentIndex(0); });
  connect(m_bar, &TovStatusBar::lastTabRequested, this,
          [this] { m_tabs.pageControl()->setCurrentIndex(m_tabs.pageControl()->count() - 1); });
  m_bar->setOffline(OfflineMode::isOffline());
}
