#include "filter/PopupFilter.h"

#include "i18n/Messages.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "system/TovSecurity.h"
#include "tabs/TabManager.h"
#include "webview/InputRouter.h"
#include "webview/PageHostOptions.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

namespace {
bool isBlankAddress(const QString &url) {
  return url.isEmpty() || url.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0;
}
} // namespace

PopupFilter::PopupFilter(TabManager &tabs, TovOptions &options, QWidget *window, Hooks hooks)
    : QObject(window), m_tabs(tabs), m_options(options), m_window(window),
      m_hooks(std::move(hooks)) {
  actTools_AddToFilter = new QAction(QStringLiteral("&Add to Popup Filter..."), window);
  actTools_AddToFilter->setObjectName(QStringLiteral("actTools_AddToFilter"));
  actTools_AddToFilter->setShortcut(QKeySequence(Qt::Key_F8));
  connect(actTools_AddToFilter, &QAction::triggered, this, &PopupFilter::AddToFilter);
  actTools_OrganizePopupFilter = new QAction(QStringLiteral("Organize &PopupFilter..."), window);
  actTools_OrganizePopupFilter->setObjectName(QStringLiteral("actTools_OrganizePopupFilter"));
  actTools_OrganizePopupFilter->setVisible(false);

  for (const TWBList *page : m_tabs.PageList())
    wire(page->WebView);
  connect(&m_tabs, &TabManager::pageCreated, this, &PopupFilter::wire);
}

void PopupFilter::setOrganizeHandler(std::function<void()> organize) {
  actTools_OrganizePopupFilter->disconnect(this);
  actTools_OrganizePopupFilter->setVisible(bool(organize));
  if (organize)
    connect(actTools_OrganizePopupFilter, &QAction::triggered, this, std::move(organize));
}

bool PopupFilter::LoadPopupFilterList() {
  IniFile ini(IniPath());
  return !m_list.Load(ini) || ini.save();
}

bool PopupFilter::SavePopupFilterList() {
  IniFile ini(IniPath());
  m_list.Save(ini);
  return ini.save();
}

bool PopupFilter::UserJustAsked(const RecordedInput &input) {
  return input.did(UserAct::LeftClick) || input.did(UserAct::RightClick) ||
         input.did(UserAct::EnterKey);
}

void PopupFilter::wire(TovWebBrowser *view) {
  connect(view, &TovWebBrowser::newWindowRequested, this,
          [this, view](const QString &url) { NewWindow2(view, url); });
  connect(view, &TovWebBrowser::documentCompleted, this, [this, view](const QString &url) {
    if (!isBlankAddress(url))
      m_shown.insert(view);
  });
  connect(view, &QObject::destroyed, this, [this](QObject *gone) { m_shown.remove(gone); });
}

bool PopupFilter::refusedBySmartFilter(const TovWebBrowser *view) const {
  // A page in a background tab has had no click of the user for a long time,
  // whatever its recorded input says.
  return m_options.SmartPopupFilter_Enable &&
         (view != m_tabs.CurrentView() || !UserJustAsked(InputRouter::Recorded(*view)));
}

void PopupFilter::NewWindow2(TovWebBrowser *view, const QString &url) {
  // A tab that has left the strip is closing; its unload handlers get no
  // windows.
  const bool closing = view->Closing() || m_tabs.indexOf(view) < 0;
  if (m_refuseAll || (closing && m_options.PopupFilter_DisPopWhenClose)) {
    blocked();
    return;
  }
  // The engine opens a middle-clicked link in a tab of its own. With
  // NewTab_MButton off the middle button opens nothing; the request is the
  // user's click, not a popup, so it is neither counted nor asked about.
  if (!m_options.NewTab_MButton && InputRouter::Recorded(*view).did(UserAct::MiddleClick))
    return;
  const int zone = m_hooks.zoneOf ? m_hooks.zoneOf(view) : TovSecurity::Internet;
  if (zone == TovSecurity::Restricted &&
      (view != m_tabs.CurrentView() || !UserJustAsked(InputRouter::Recorded(*view)))) {
    blocked();
    return;
  }
  if (zone != TovSecurity::Trusted && refusedBySmartFilter(view)) {
    const QPointer<TovWebBrowser> opener(view);
    const bool asking =
        m_options.ConfirmClosePopWin && askLater(url, [this, opener, url](bool yes) {
          if (yes)
            blocked();
          else
            openBeside(opener, url, false);
        });
    if (!asking)
      blocked();
    return;
  }
  openBeside(view, url, true);
}

TovWebBrowser *PopupFilter::openBeside(TovWebBrowser *opener, const QString &url, bool adopt) {
  const int at = opener ? m_tabs.indexOf(opener) : -1;
  TovWebBrowser *tab = m_tabs.viewAt(m_tabs.NewPage(at >= 0 ? at + 1 : 0));
  if (!tab)
    return nullptr;
  const bool inherit = opener && m_hooks.inheritDownloadOptions && m_hooks.inheritDownloadOptions();
  // The engine's own new page goes into the tab when it is still on offer
  // (the options follow as it arrives); after a question it is gone and the
  // address is all that is left, loaded under the options from the start.
  if (adopt && opener && opener->OpenNewWindowIn(tab)) {
    if (inherit)
      tab->hostOptions().setDownloadOptions(opener->hostOptions().DownloadOptions());
    m_tabs.pageControl()->setTabText(m_tabs.indexOf(tab), Messages::text("COV_LoadingDoc"));
  } else {
    if (inherit)
      tab->hostOptions().setDownloadOptions(opener->hostOptions().DownloadOptions());
    m_tabs.NavigatePage(tab, url);
  }
  return tab;
}

bool PopupFilter::askLater(const QString &address, std::function<void(bool yes)> answered) {
  // One question at a time: while it is open, every other window is blocked
  // without asking, so a page opening windows in a loop cannot bury the user
  // in boxes.
  if (m_questionOpen)
    return false;
  m_questionOpen = true;
  // The box waits until the engine's event has returned: a modal loop inside
  // it would let the page, and even its tab, be taken down under the event.
  QTimer::singleShot(0, this, [this, address, answered = std::move(answered)] {
    const QString question =
        address + QStringLiteral("\r\n\r\n") + Messages::text("COV_CloseFilterConfirm");
    bool dontAsk = false;
    const bool yes = !m_hooks.confirmBlock || m_hooks.confirmBlock(m_window, question, dontAsk);
    if (dontAsk)
      m_options.ConfirmClosePopWin = false;
    m_questionOpen = false;
    answered(yes);
  });
  return true;
}

void PopupFilter::blocked() {
  ++m_options.PopupsBlocked;
}

bool PopupFilter::PopupListTest(TovWebBrowser *view, const QString &url) {
  // Only a tab that has shown nothing yet, and never one whose address the
  // user typed.
  if (!m_options.PopupFilter_Enable || view->AddressTyped() || m_shown.contains(view) ||
      !m_list.Matches(url))
    return false;
  // Nothing is requested while the user is asked: after a No the address
  // is opened again, and the tab counts as let through from then on.
  const QPointer<TovWebBrowser> weak(view);
  if (m_options.ConfirmClosePopWin && askLater(url, [this, weak, url](bool yes) {
        if (!weak)
          return;
        if (yes) {
          m_tabs.PostClosePage(weak->TabSheet(), TabManager::ClosedByFilter);
        } else {
          m_shown.insert(weak.data());
          weak->Navigate(url);
        }
      }))
    return true;
  // Closing counts the window as blocked.
  m_tabs.PostClosePage(view->TabSheet(), TabManager::ClosedByFilter);
  return true;
}

void PopupFilter::AddToFilter() {
  TovWebBrowser *current = m_tabs.CurrentView();
  if (!current || !m_hooks.editEntry)
    return;
  const QPointer<TovWebBrowser> view(current);
  QString address = current->LocationURL();
  if (!m_hooks.editEntry(m_window, address))
    return;
  const QString entry = address.trimmed().toLower();
  // An empty entry would match every address: an emptied box adds nothing.
  if (isBlankAddress(entry))
    return;
  m_list.Add(entry);
  // The tab goes also when its address was listed already. Pages went on
  // while the box was open: the tab asked about closes, wherever it is now.
  if (view)
    m_tabs.ClosePage(m_tabs.indexOf(view));
}
