#include "webview/TovWebBrowser.h"
#include "webview/TovWebBrowserState.h"

#include "webview/CharsetScheme.h"
#include "webview/PageZoom.h"

#include "webview/WebPage.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineScript>

TovWebBrowser::TovWebBrowser(QWidget *parent) : QWidget(parent), d(std::make_unique<State>()) {
  d->hostOptions = std::make_unique<PageHostOptions>();
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

void TovWebBrowser::createEngine() {
  if (m_page)
    return;
  m_view = new WebView(this);
  m_page = new WebPage(m_view);
  m_view->setPage(m_page);
  layout()->addWidget(m_view);
  setFocusProxy(m_view);
  // Made while this widget is shown (its first show, or a load asked for
  // meanwhile): a child added now is not shown with it.
  if (isVisible())
    m_view->show();

  connect(m_page, &QWebEnginePage::loadStarted, this, &TovWebBrowser::onLoadStarted);
  connect(m_page, &QWebEnginePage::loadProgress, this, &TovWebBrowser::onLoadProgress);
  connect(m_page, &QWebEnginePage::loadFinished, this, &TovWebBrowser::onLoadFinished);
  connect(m_page, &QWebEnginePage::urlChanged, this, &TovWebBrowser::onUrlChanged);
  connect(m_page, &QWebEnginePage::titleChanged, this, [this](const QString &title) {
    d->title = title;
    emit titleChanged(title);
  });
  connect(m_page, &QWebEnginePage::linkHovered, this, &TovWebBrowser::statusTextChanged);
  connect(m_page, &QWebEnginePage::windowCloseRequested, this,
          &TovWebBrowser::onWindowCloseRequested);
  connect(m_page, &WebPage::unloadAnswered, this, &TovWebBrowser::onUnloadAnswered);
  wirePageEvents();
  wireHostCallbacks();
  wireHostQuestions();
  watchWhatKeepsAwake();
  if (const QVariant zoom = property(PageZoom::kPendingFactor); zoom.isValid()) {
    m_page->setZoomFactor(zoom.toDouble());
    setProperty(PageZoom::kPendingFactor, QVariant());
  }
}

WebPage *TovWebBrowser::enginePage() const {
  // Whoever asks for the engine means to use it: the page comes into being.
  const_cast<TovWebBrowser *>(this)->createEngine();
  return m_page;
}

WebView *TovWebBrowser::engineView() const {
  const_cast<TovWebBrowser *>(this)->createEngine();
  return m_view;
}

void TovWebBrowser::showEvent(QShowEvent *event) {
  createEngine();
  QWidget::showEvent(event);
}

TovWebBrowser::~TovWebBrowser() {
  // The page must go before the profile it lives in; deleting it with the
  // view keeps that order whatever the widget tree does afterwards.
  delete m_view;
  delete d->fullScreen; // the page's own full-screen window, when open
}

void TovWebBrowser::Navigate(const QString &url) {
  if (url.isEmpty())
    return;
  d->laterUrl.clear();
  d->complete = false;
  createEngine();
  m_view->setUrl(QUrl::fromUserInput(url));
}

void TovWebBrowser::NavigateLater(const QString &url) {
  if (url.isEmpty())
    return;
  d->laterUrl = url;
  d->complete = true;
}

// A tab not loaded yet has no history to move in and nothing to read again:
// it loads its page fresh when it is shown.
void TovWebBrowser::GoBack() {
  if (m_page)
    m_page->triggerAction(QWebEnginePage::Back);
}
void TovWebBrowser::GoForward() {
  if (m_page)
    m_page->triggerAction(QWebEnginePage::Forward);
}
void TovWebBrowser::Refresh(bool bypassCache) {
  if (m_page)
    m_page->triggerAction(bypassCache ? QWebEnginePage::ReloadAndBypassCache
                                      : QWebEnginePage::Reload);
}

void TovWebBrowser::GoToFirstHistoryEntry() {
  if (!m_page)
    return;
  QWebEngineHistory *h = m_page->history();
  if (h->currentItemIndex() > 0)
    h->goToItem(h->itemAt(0));
}

void TovWebBrowser::Stop() {
  if (m_page)
    m_page->triggerAction(QWebEnginePage::Stop);
}

QString TovWebBrowser::LocationURL() const {
  if (!d->laterUrl.isEmpty())
    return d->laterUrl;
  if (!m_page)
    return QString();
  // A page read again in another encoding is still the page it was: every
  // address the view reports is the page's own, never our re-read address.
  const QUrl u = m_page->url();
  return u.isEmpty() ? QString() : CharsetScheme::shownAddress(u.toString());
}

bool TovWebBrowser::CanGoBack() const {
  return m_page && m_page->history()->canGoBack();
}
bool TovWebBrowser::CanGoForward() const {
  return m_page && m_page->history()->canGoForward();
}

void TovWebBrowser::FocusView() {
  if (m_view)
    m_view->setFocus(Qt::OtherFocusReason);
  else
    setFocus(Qt::OtherFocusReason);
}

void TovWebBrowser::onLoadStarted() {
  // A new document starts without the user's input; a jump inside the same
  // document keeps it.
  if (m_page->requestedUrl().adjusted(QUrl::RemoveFragment) !=
      m_page->url().adjusted(QUrl::RemoveFragment))
    d->userActivated = false;
  d->complete = false;
  d->frameCount = 0;
  if (!d->busy) {
    d->busy = true;
    emit busyChanged(true);
  }
  emit navigationStarted(CharsetScheme::shownAddress(m_page->requestedUrl().toString()));
}

void TovWebBrowser::onLoadProgress(int percent) {
  d->progress = qBound(0, percent, 100);
  emit progressChanged(percent);
}

void TovWebBrowser::onLoadFinished(bool ok) {
  Q_UNUSED(ok);
  d->complete = true;
  if (d->busy) {
    d->busy = false;
    emit busyChanged(false);
  }
  updateCommandStates();
  countFrames();
  d->progress = 100;
  emit progressChanged(100);
  emit documentCompleted(LocationURL());
}

void TovWebBrowser::onUrlChanged() {
  updateCommandStates();
  emit locationChanged(LocationURL());
}

void TovWebBrowser::updateCommandStates() {
  const bool back = CanGoBack();
  const bool forward = CanGoForward();
  if (back != d->canBack) {
    d->canBack = back;
    emit commandStateChanged(CSC_NAVIGATEBACK, back);
  }
  if (forward != d->canForward) {
    d->canForward = forward;
    emit commandStateChanged(CSC_NAVIGATEFORWARD, forward);
  }
}

void TovWebBrowser::countFrames() {
  // The engine keeps frames in the page process; ask once the document is
  // complete and remember the answer for IsBlankPage.
  QPointer<TovWebBrowser> self(this);
  m_page->runJavaScript(QStringLiteral("window.frames.length"), QWebEngineScript::ApplicationWorld,
                        [self](const QVariant &v) {
                          if (self)
                            self->d->frameCount = v.toInt();
                        });
}

QString TovWebBrowser::Title() const {
  return d->title;
}
int TovWebBrowser::progress() const {
  return d->progress;
}
bool TovWebBrowser::Busy() const {
  return d->busy;
}
bool TovWebBrowser::DocumentComplete() const {
  return d->complete;
}
int TovWebBrowser::FrameCount() const {
  return d->frameCount;
}
bool TovWebBrowser::LoadFailed() const {
  return d->loadFailed;
}
bool TovWebBrowser::ProcessGone() const {
  return d->processGone;
}
QString TovWebBrowser::HoveredLink() const {
  return d->hoveredLink;
}
QString TovWebBrowser::LastTranslatedUrl() const {
  return d->lastTranslatedUrl;
}
int TovWebBrowser::SecureLockState() const {
  return d->secureLock;
}
bool TovWebBrowser::PrivacyImpacted() const {
  return d->privacyImpacted;
}
QWidget *TovWebBrowser::TabSheet() const {
  return d->tabSheet;
}
void TovWebBrowser::setTabSheet(QWidget *sheet) {
  d->tabSheet = sheet;
}
bool TovWebBrowser::AddressTyped() const {
  return d->addressTyped;
}
void TovWebBrowser::setAddressTyped(bool typed) {
  d->addressTyped = typed;
}
bool TovWebBrowser::NavigationFailed() const {
  return d->navigationFailed;
}
void TovWebBrowser::setNavigationFailed(bool failed) {
  d->navigationFailed = failed;
}
PageHostOptions &TovWebBrowser::hostOptions() const {
  return *d->hostOptions;
}
bool TovWebBrowser::Closing() const {
  return d->closing;
}
bool TovWebBrowser::MayAskBeforeClose() const {
  return d->userActivated && !d->closing;
}
bool TovWebBrowser::PageFullScreen() const {
  return d->fullScreen != nullptr;
}
