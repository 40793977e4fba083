// The last steps of a view whose tab closes: the page's say in it, then the
// lead away to the blank page.
#include "webview/TovWebBrowser.h"
#include "webview/TovWebBrowserState.h"

#include "webview/WebPage.h"

#include <QPointer>
#include <QTimer>
#include <QWebEngineNavigationRequest>

#include <utility>

void TovWebBrowser::RequestClose() {
  if (d->closing || d->closeRequested)
    return;
  d->closeRequested = true;
  if (!m_page) {
    // No page, no unload handler to ask: the answer is yes, as from a page.
    QTimer::singleShot(0, this, [this] {
      if (std::exchange(d->closeRequested, false))
        emit closeApproved();
    });
    return;
  }
  // The engine runs the page's unload handler; when that wants the user to
  // confirm, the question comes through WebPage while the tab is still
  // shown, and the engine reports "close" only for "leave".
  m_page->triggerAction(QWebEnginePage::RequestClose);
  // A page that hangs, or whose process is gone, never answers.
  const QPointer<TovWebBrowser> self(this);
  QTimer::singleShot(State::CloseAnswerMs, this, [self] {
    if (self && self->d->closeRequested && !self->m_page->dialogOpen()) {
      self->d->closeRequested = false;
      emit self->closeApproved();
    }
  });
}

void TovWebBrowser::onWindowCloseRequested() {
  if (d->closeRequested) {
    d->closeRequested = false;
    emit closeApproved();
    return;
  }
  if (!d->closing)
    emit windowClosing();
}

void TovWebBrowser::onUnloadAnswered(bool leave) {
  // "Leave" is followed by the engine's close report; "stay" by nothing, and
  // the next close asks again.
  if (!leave)
    d->closeRequested = false;
}

bool TovWebBrowser::InPageDialog() const {
  return m_page && m_page->dialogOpen();
}

void TovWebBrowser::LeadAwayForClose(bool refuseNavigation) {
  if (d->closing)
    return;
  d->closing = true;
  d->closeRequested = false;
  if (!m_page) {
    // A tab that never loaded has no unload handlers to run: it is at the
    // blank page at once, reported from the event loop as a load would be.
    d->laterUrl.clear();
    d->complete = true;
    QTimer::singleShot(0, this, [this] { emit documentCompleted(QStringLiteral("about:blank")); });
    return;
  }
  // Whatever the page asks from now on is answered for it: nobody would see
  // the question of a tab that is gone.
  m_page->setClosing();
  if (refuseNavigation) {
    // The blank page we lead to is the last page this view shows: whatever a
    // page's unload handler starts instead (a redirect, a download) is
    // refused.
    d->refuseNavigation = true;
    connect(m_page, &QWebEnginePage::navigationRequested, this,
            [this](QWebEngineNavigationRequest &request) {
              if (d->refuseNavigation && request.url() != QUrl(QStringLiteral("about:blank")))
                request.reject();
            });
  }
  Navigate(QStringLiteral("about:blank"));
}
