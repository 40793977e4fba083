/*
 * Turns what the user does with the address box, the Go button, its web proxy drop-down and the
 * focus shortcuts into navigation through the tab manager, and keeps the box on the active page's
 * address. Enter passes through UrlBoxKeyDown, which may rewrite the text with a domain template.
 * The box's selection, the Go button and the web proxy items all end in UrlBoxUrlSelected, which
 * opens the address in the current view or a new tab. PageChanged and showLocation write page
 * addresses back into the box, except while m_opening marks a new tab being opened.
 */
#include "navigation/AddressBar.h"

#include "i18n/Messages.h"
#include "navigation/DomainTemplates.h"
#include "navigation/TovURLBox.h"
#include "navigation/TypedAddress.h"
#include "navigation/WebProxyList.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "tabs/PageEventHandlers.h"
#include "tabs/PageEventRules.h"
#include "tabs/TabManager.h"
#include "webview/AvailableOffline.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

namespace {
void warningBox(QWidget *owner, const QString &message) {
  QMessageBox::warning(owner, QStringLiteral("Kovra Browser"), message);
}
} // namespace

AddressBar::AddressBar(TovURLBox *box, TabManager &tabs, TovOptions &options, QWidget *window,
                       Hooks hooks, QObject *parent)
    : QObject(parent), m_box(box), m_tabs(tabs), m_options(options), m_window(window),
      m_hooks(std::move(hooks)) {
  // Broken templates are still reported when the caller passes no showError; UrlBoxKeyDown checks
  // the hook again because hooks() hands it out for change.
  if (!m_hooks.showError)
    m_hooks.showError = warningBox;

  m_box->RegistryUpdate = true;
  // The box asks here at each key; true, given only for Enter with a broken template, tells it the
  // key is consumed.
  m_box->OnKeyDown = [this](TovURLBox *, int key, Qt::KeyboardModifiers mods) {
    return UrlBoxKeyDown(key, mods);
  };
  m_box->OnEntryAvailable = IsAvailableOffline;
  // The box itself is passed as sender, so UrlBoxUrlSelected marks the view as typed into.
  connect(m_box, &TovURLBox::urlSelected, this,
          [this](const QString &url) { UrlBoxUrlSelected(m_box, url); });

  pmWebProxy = new QMenu(window);
  pmWebProxy->setObjectName(QStringLiteral("pmWebProxy"));
  pmWebProxy->setToolTipsVisible(true);
  connect(pmWebProxy, &QMenu::aboutToShow, this, &AddressBar::pmWebProxyPopup);
  actOther_CustomizeWebProxy = new QAction(QStringLiteral("&Customize..."), this);
  actOther_CustomizeWebProxy->setObjectName(QStringLiteral("actOther_CustomizeWebProxy"));
  // Hidden until the options dialog exists to open on its web proxy page.
  actOther_CustomizeWebProxy->setVisible(false);

  tlbUrlBox_Go = new QToolButton(window);
  tlbUrlBox_Go->setObjectName(QStringLiteral("tlbUrlBox_Go"));
  tlbUrlBox_Go->setText(QStringLiteral("Go"));
  tlbUrlBox_Go->setIcon(QIcon::fromTheme(
      QStringLiteral("go-jump"), QApplication::style()->standardIcon(QStyle::SP_ArrowRight)));
  tlbUrlBox_Go->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // The button body fires clicked (Go) and the arrow opens pmWebProxy, which pmWebProxyPopup
  // refills on each aboutToShow.
  tlbUrlBox_Go->setPopupMode(QToolButton::MenuButtonPopup);
  tlbUrlBox_Go->setMenu(pmWebProxy);
  tlbUrlBox_Go->setMouseTracking(true);
  // Mouse tracking lets moves reach the filter without a button held, so the hint is rebuilt
  // before the tooltip appears.
  tlbUrlBox_Go->installEventFilter(this);
  connect(tlbUrlBox_Go, &QToolButton::clicked, this, &AddressBar::tlbUrlBox_GoClick);

  actOther_SetFocusToUrlBox = new QAction(QStringLiteral("Address"), window);
  actOther_SetFocusToUrlBox->setObjectName(QStringLiteral("actOther_SetFocusToUrlBox"));
  actOther_SetFocusToUrlBox->setShortcut(QKeySequence(Qt::ALT | Qt::Key_D));
  connect(actOther_SetFocusToUrlBox, &QAction::triggered, this, &AddressBar::SetFocusToUrlBox);
  actOther_SetFocusToUrlBox2 = new QAction(window);
  actOther_SetFocusToUrlBox2->setObjectName(QStringLiteral("actOther_SetFocusToUrlBox2"));
  actOther_SetFocusToUrlBox2->setShortcut(QKeySequence(Qt::Key_F6));
  // F6 only triggers the Alt+D action, so both keys share one handler and its visibility check;
  // both are added to the window so their shortcuts work there.
  connect(actOther_SetFocusToUrlBox2, &QAction::triggered, actOther_SetFocusToUrlBox,
          &QAction::trigger);
  window->addAction(actOther_SetFocusToUrlBox);
  window->addAction(actOther_SetFocusToUrlBox2);

  actOptions_AddressBarNewTab = new QAction(QStringLiteral("&New Tab From Address Bar"), this);
  actOptions_AddressBarNewTab->setObjectName(QStringLiteral("actOptions_AddressBarNewTab"));
  actOptions_AddressBarNewTab->setCheckable(true);
  actOptions_AddressBarNewTab->setChecked(m_options.NewTab_AddressBar);
  connect(actOptions_AddressBarNewTab, &QAction::triggered, this,
          [this](bool checked) { m_options.NewTab_AddressBar = checked; });

  // The box follows the active page; the page-event handlers add title and
  // completion updates through SetUrl.
  connect(tabs.pageControl(), &QTabWidget::currentChanged, this, &AddressBar::PageChanged);
  connect(&tabs, &TabManager::currentLocationChanged, this, &AddressBar::showLocation);
}

void AddressBar::addOptionsItems(QMenu *pmOptions) {
  pmOptions->addAction(actOptions_AddressBarNewTab);
  connect(pmOptions, &QMenu::aboutToShow, this,
          [this] { actOptions_AddressBarNewTab->setChecked(m_options.NewTab_AddressBar); });
}

bool AddressBar::UrlBoxKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    QString text = RemoveLeadingSpaces(m_box->text());
    const DomainTemplateKey which = DomainTemplateFor(modifiers);
    if (which != DomainTemplateKey::None) {
      const QString tmpl = DomainTemplateOf(m_options, which);
      const AppliedTemplate applied = ApplyDomainTemplate(tmpl, text);
      if (!applied.ok()) {
        // The key press is abandoned: the text stays and nothing opens.
        if (m_hooks.showError)
          m_hooks.showError(m_window, BadTemplateMessage(which, tmpl, applied));
        return true;
      }
      text = applied.address;
    }
    m_box->SetUrl(text);
    return false;
  }
  // Ctrl+A still returns false, leaving the key unconsumed.
  if ((modifiers & Qt::ControlModifier) && key == Qt::Key_A)
    SetFocusToUrlBox();
  return false;
}

// The sender decides the typed flag: the box passes itself and marks the view, while the Go button
// and web proxy items (null) leave it alone. With no current view nothing happens.
void AddressBar::UrlBoxUrlSelected(QObject *sender, const QString &url) {
  TovWebBrowser *view = m_tabs.CurrentView();
  if (!view)
    return;
  const QString address = RemoveLeadingSpaces(url);
  m_box->SetUrl(address);
  // The box keeps what was typed; the page gets it as a whole address.
  const QString target = TypedAddress::Resolve(address, m_options.Domain_Alt);
  if (qobject_cast<TovURLBox *>(sender))
    view->setAddressTyped(true);
  // A blank current page is reused even when NewTab_AddressBar holds.
  if (!m_options.NewTab_AddressBar || TabManager::IsBlankPage(view)) {
    m_tabs.NavigatePage(view, target);
    return;
  }
  // A new tab that becomes the active one keeps the address in the box
  // rather than showing the empty page it starts as.
  m_opening = true;
  // NewPage can switch the active tab, which reaches PageChanged; with m_opening set it returns at
  // once instead of emptying and focusing the box for the new blank page.
  TovWebBrowser *fresh = m_tabs.viewAt(m_tabs.NewPage(0));
  m_opening = false;
  if (!fresh)
    return;
  // The new view is marked typed whatever the sender, unlike the current-tab path above.
  fresh->setAddressTyped(true);
  m_tabs.NavigatePage(fresh, target);
}

void AddressBar::tlbUrlBox_GoClick() {
  // The button is the sender, so the current view's typed flag stays as it was, while a new tab is
  // still marked.
  UrlBoxUrlSelected(tlbUrlBox_Go, m_box->text());
}

void AddressBar::tlbUrlBox_GoMouseMove() {
  tlbUrlBox_Go->setToolTip(Messages::text("COV_GotoPage") + m_box->text());
}

bool AddressBar::eventFilter(QObject *watched, QEvent *event) {
  // The hint is made when the mouse comes over the button, so it always
  // names the text the button would open.
  if (watched == tlbUrlBox_Go &&
      (event->type() == QEvent::MouseMove || event->type() == QEvent::ToolTip))
    tlbUrlBox_GoMouseMove();
  return QObject::eventFilter(watched, event);
}

void AddressBar::pmWebProxyPopup() {
  // The items are read again at every opening, so edits show without a restart. clear() deletes
  // the item actions the menu owns but only removes actOther_CustomizeWebProxy, which this object
  // owns, so it can be added back below.
  pmWebProxy->clear();
  for (const WebProxyItem &item : WebProxyList::Read(IniFile(IniPath()))) {
    if (item.isSeparator()) {
      pmWebProxy->addSeparator();
      continue;
    }
    QAction *a = pmWebProxy->addAction(item.caption);
    // The template rides on the action; WebProxyItemClick joins it with the box text as it is at
    // click time.
    a->setData(item.urlTemplate);
    a->setToolTip(item.urlTemplate);
    a->setStatusTip(item.urlTemplate);
    connect(a, &QAction::triggered, this, [this, a] { WebProxyItemClick(a); });
  }
  pmWebProxy->addSeparator();
  pmWebProxy->addAction(actOther_CustomizeWebProxy);
  if (m_hooks.limitMenuHeight)
    m_hooks.limitMenuHeight(pmWebProxy,
                            tlbUrlBox_Go->mapToGlobal(QPoint(0, tlbUrlBox_Go->height())));
}

void AddressBar::WebProxyItemClick(QAction *item) {
  if (!item)
    return;
  // No sender: the result opens where NewTab_AddressBar says, and the view
  // keeps its AddressTyped as it was.
  UrlBoxUrlSelected(nullptr, WebProxyList::AddressFor(item->data().toString(), m_box->text()));
}

void AddressBar::SetFocusToUrlBox() {
  // A hidden box ignores Alt+D and F6; selecting all makes the next keystroke replace the address.
  if (!m_box->isVisible())
    return;
  m_box->setFocus(Qt::ShortcutFocusReason);
  m_box->lineEdit()->selectAll();
}

void AddressBar::ClearTypedUrls() {
  m_box->ClearTypedUrls();
}

void AddressBar::PageChanged() {
  TovWebBrowser *view = m_tabs.CurrentView();
  // Skipped while UrlBoxUrlSelected opens a new tab, so the typed address stays in the box.
  if (!view || m_opening)
    return;
  if (TabManager::IsBlankPage(view)) {
    m_box->SetUrl(QString());
    SetFocusToUrlBox();
    return;
  }
  m_box->SetUrl(PageEventHandlers::DisplayAddress(view));
  PageEventHandlers::FocusView(view);
}

void AddressBar::showLocation(const QString &url) {
  // Typing is never overwritten by page events.
  if (m_box->isEditing() && !m_box->text().isEmpty())
    return;
  // about:blank in any letter case empties the box; other addresses go through DisplayAddress. A
  // box being edited but empty is still overwritten.
  m_box->SetUrl(url.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0
                    ? QString()
                    : PageEventRules::DisplayAddress(url));
}
