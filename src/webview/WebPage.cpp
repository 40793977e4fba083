#include "webview/WebPage.h"

#include "i18n/Messages.h"
#include "webview/EngineSetup.h"
#include "webview/InternalPages.h"
#include "webview/OfflineMode.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWebEngineSettings>

#include <utility>

WebPage::WebPage(QObject *parent) : QWebEnginePage(EngineSetup::profile(), parent) {
  // Back online, however the switch was turned: what was refused opens now.
  connect(OfflineMode::instance(), &OfflineMode::offlineChanged, this, [this](bool offline) {
    if (!offline && InternalPages::isOfflinePage(url()))
      setUrl(InternalPages::addressOf(url()));
  });
  m_clock.start();
}

// Every script dialog passes the gate; the scope tells it when the dialog is
// over, however it ends.
class WebPage::DialogScope {
public:
  explicit DialogScope(WebPage &page)
      : m_page(&page), admitted(page.m_gate.admit(page.m_clock.elapsed())) {}
  ~DialogScope() {
    if (m_page)
      m_page->m_gate.finished(m_page->m_clock.elapsed());
  }
  DialogScope(const DialogScope &) = delete;
  DialogScope &operator=(const DialogScope &) = delete;

private:
  QPointer<WebPage> m_page;

public:
  const bool admitted;
};

namespace {
std::function<bool(const QUrl &)> &restrictedZoneTest() {
  static std::function<bool(const QUrl &)> test;
  return test;
}
} // namespace

void WebPage::setRestrictedZoneTest(std::function<bool(const QUrl &)> test) {
  restrictedZoneTest() = std::move(test);
}

void WebPage::triggerAction(WebAction action, bool checked) {
  // The engine starts these as plain downloads; only here is it known that
  // the user wants to pick the place.
  if (action == DownloadLinkToDisk || action == DownloadImageToDisk ||
      action == DownloadMediaToDisk)
    m_saveAsChosen = true;
  QWebEnginePage::triggerAction(action, checked);
}

bool WebPage::takeSaveAsChoice() {
  return std::exchange(m_saveAsChosen, false);
}

bool WebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) {
  if (!isMainFrame)
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
  if (InternalPages::isGoOnlineLink(url)) {
    goOnline(url, type);
    return false;
  }
  // Decided here, before anything is requested: what the host cancels is
  // never fetched, and a refusal of the offline switch shows our page
  // instead of the engine's error.
  if (beforeNavigate && beforeNavigate(url))
    return false;
  if (OfflineMode::refuses(url)) {
    const QPointer<WebPage> self(this);
    QTimer::singleShot(0, this, [self, url] {
      if (self)
        self->setUrl(InternalPages::offlinePageUrl(url));
    });
    return false;
  }
  // The zone is the page's: a frame from elsewhere runs under the page's rules.
  applyZone(url);
  return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

void WebPage::goOnline(const QUrl &link, NavigationType type) {
  // Only the user's click on our own offline page switches the whole
  // browser online; a page that merely names the link gets nothing.
  if (!InternalPages::isOfflinePage(url()) ||
      (type != NavigationTypeLinkClicked && type != NavigationTypeFormSubmitted))
    return;
  const QPointer<WebPage> self(this);
  QTimer::singleShot(0, this, [self, link] {
    if (!self)
      return;
    // Going online reopens every refused page, this one with them; when
    // something else went online meanwhile, this one opens by itself.
    if (OfflineMode::isOffline())
      OfflineMode::setOffline(false);
    else if (InternalPages::isOfflinePage(self->url()))
      self->setUrl(InternalPages::addressOf(link));
  });
}

void WebPage::applyZone(const QUrl &url) {
  const auto &test = restrictedZoneTest();
  const bool restricted = test && test(url);
  if (restricted == m_zoneRestricted)
    return;
  // Settings are applied before the new document exists, so it starts with
  // them. Whatever the page had before comes back when it leaves the zone.
  QWebEngineSettings *s = settings();
  if (restricted) {
    m_savedScripts = s->testAttribute(QWebEngineSettings::JavascriptEnabled);
    m_savedPlugins = s->testAttribute(QWebEngineSettings::PluginsEnabled);
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  } else {
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, m_savedScripts);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, m_savedPlugins);
  }
  m_zoneRestricted = restricted;
}

void WebPage::setOwnScriptsEnabled(bool enabled) {
  if (m_zoneRestricted)
    m_savedScripts = enabled;
  else
    settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, enabled);
}

QWidget *WebPage::host() const {
  return qobject_cast<QWidget *>(parent());
}

void WebPage::setClosing() {
  m_gate.setClosing();
  // The page is about to go: a box of it still open would outlive it.
  if (QWidget *view = host())
    for (QDialog *d : view->findChildren<QDialog *>())
      if (d->isVisible())
        d->reject();
}

namespace {
// The engine asks its "leave this page?" question as a confirm with its own
// text; a page cannot ask with that text itself, since browsers show no text
// of the page's in that question.
bool isUnloadQuestion(const QString &msg) {
  static const QString engineText = QCoreApplication::translate(
      "QWebEnginePage",
      "Are you sure you want to leave this page? Changes that you made may not be saved.");
  return msg == engineText;
}
} // namespace

bool WebPage::askLeave(const QString &text) {
  const QPointer<WebPage> alive(this);
  bool leave = true;
  {
    DialogScope scope(*this);
    if (scope.admitted) {
      emit scriptDialogOpening();
      QMessageBox box(QMessageBox::Question, QStringLiteral("Kovra Browser"), text,
                      QMessageBox::NoButton, host());
      box.setObjectName(QStringLiteral("UnloadQuestion"));
      QPushButton *leaveButton =
          box.addButton(Messages::text("KOV_BtnLeave"), QMessageBox::AcceptRole);
      leaveButton->setObjectName(QStringLiteral("btnLeave"));
      QPushButton *stay = box.addButton(Messages::text("KOV_BtnStay"), QMessageBox::RejectRole);
      stay->setObjectName(QStringLiteral("btnStay"));
      box.setDefaultButton(stay);
      box.exec();
      // Closed because the tab went meanwhile: there is nothing to stay on.
      leave = m_gate.closing() || box.clickedButton() == leaveButton;
    }
  }
  if (alive)
    emit unloadAnswered(leave);
  return leave;
}

// A page that asks the user something comes to the front first, so the
// question is never asked over another tab's page.
void WebPage::javaScriptAlert(const QUrl &origin, const QString &msg) {
  DialogScope scope(*this);
  if (!scope.admitted)
    return;
  emit scriptDialogOpening();
  QWebEnginePage::javaScriptAlert(origin, msg);
}

bool WebPage::javaScriptConfirm(const QUrl &origin, const QString &msg) {
  if (isUnloadQuestion(msg))
    return askLeave(msg);
  DialogScope scope(*this);
  if (!scope.admitted)
    return false;
  emit scriptDialogOpening();
  return QWebEnginePage::javaScriptConfirm(origin, msg);
}

bool WebPage::javaScriptPrompt(const QUrl &origin, const QString &msg, const QString &defaultValue,
                               QString *result) {
  DialogScope scope(*this);
  if (!scope.admitted)
    return false;
  emit scriptDialogOpening();
  return QWebEnginePage::javaScriptPrompt(origin, msg, defaultValue, result);
}

void WebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                       int line, const QString &source) {
  QWebEnginePage::javaScriptConsoleMessage(level, message, line, source);
  emit consoleMessage(int(level), message, line, source);
}
