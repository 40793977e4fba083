// Tabs that sleep: waiting to load, frozen by the engine, or discarded.
#include "webview/TovWebBrowser.h"
#include "webview/TovWebBrowserState.h"
#include "webview/WebPage.h"

#include <QPointer>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>

using Lifecycle = QWebEnginePage::LifecycleState;

namespace {
// True when a field of the page holds what the user typed or picked: its
// value differs from the one the page came with. Run in a world of its own,
// so the page's scripts cannot answer for it.
const char kFormEdited[] = R"((function () {
  for (const el of document.querySelectorAll('input, textarea, select')) {
    if (el.type === 'hidden') continue;
    if (el.type === 'checkbox' || el.type === 'radio') {
      if (el.checked !== el.defaultChecked) return true;
    } else if (el.tagName === 'SELECT') {
      for (const o of el.options) if (o.selected !== o.defaultSelected) return true;
    } else if (el.value !== el.defaultValue) {
      return true;
    }
  }
  return false;
})())";
} // namespace

void TovWebBrowser::watchWhatKeepsAwake() {
  // Downloads belong to the profile; the request names the page it came from.
  connect(m_page->profile(), &QWebEngineProfile::downloadRequested, this,
          [this](QWebEngineDownloadRequest *request) {
            if (request->page() == m_page)
              d->downloads << request;
          });
  // Frozen, discarded and woken as the engine has done it, not when asked.
  connect(m_page, &QWebEnginePage::lifecycleStateChanged, this, &TovWebBrowser::sleepChanged);
  // A new document gives up what the last one was let use.
  connect(m_page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
      d->permissionInUse = false;
  });
}

bool TovWebBrowser::keptAwake() const {
  if (m_page->recentlyAudible() || d->permissionInUse)
    return true;
  d->downloads.removeIf(
      [](const QPointer<QWebEngineDownloadRequest> &r) { return !r || r->isFinished(); });
  return !d->downloads.isEmpty();
}

bool TovWebBrowser::Asleep() const {
  return !d->laterUrl.isEmpty() || (m_page && m_page->lifecycleState() != Lifecycle::Active);
}

void TovWebBrowser::Wake() {
  if (!d->laterUrl.isEmpty()) {
    // A view shown before its first load starts the engine's own blank
    // page; a load asked for in the same turn would be lost to it.
    createEngine();
    const QString url = d->laterUrl;
    QTimer::singleShot(0, this, [this, url] {
      if (d->laterUrl == url)
        Navigate(url);
    });
    return;
  }
  // A discarded page loads again from its address as it becomes active.
  if (m_page && m_page->lifecycleState() != Lifecycle::Active)
    m_page->setLifecycleState(Lifecycle::Active);
}

bool TovWebBrowser::MayFreeze() const {
  return d->laterUrl.isEmpty() && m_page && !keptAwake() &&
         m_page->recommendedState() != Lifecycle::Active &&
         m_page->lifecycleState() == Lifecycle::Active;
}

bool TovWebBrowser::MayDiscard() const {
  return d->laterUrl.isEmpty() && m_page && !d->formEdited && !keptAwake() &&
         m_page->recommendedState() != Lifecycle::Active &&
         m_page->lifecycleState() != Lifecycle::Discarded;
}

void TovWebBrowser::Freeze() {
  if (!MayFreeze())
    return;
  // A frozen page answers no script: ask about its fields now, for the
  // question of discarding it later.
  const QPointer<TovWebBrowser> self(this);
  m_page->runJavaScript(QString::fromLatin1(kFormEdited), QWebEngineScript::ApplicationWorld,
                        [self](const QVariant &edited) {
                          if (!self)
                            return;
                          self->d->formEdited = edited.toBool();
                          if (self->MayFreeze())
                            self->m_page->setLifecycleState(Lifecycle::Frozen);
                        });
}

void TovWebBrowser::Discard() {
  if (!MayDiscard())
    return;
  const auto discard = [this] {
    // The engine discards only what it has frozen first.
    if (m_page->lifecycleState() == Lifecycle::Active)
      m_page->setLifecycleState(Lifecycle::Frozen);
    m_page->setLifecycleState(Lifecycle::Discarded);
  };
  if (m_page->lifecycleState() == Lifecycle::Frozen) {
    discard(); // its fields were asked about as it froze
    return;
  }
  const QPointer<TovWebBrowser> self(this);
  m_page->runJavaScript(QString::fromLatin1(kFormEdited), QWebEngineScript::ApplicationWorld,
                        [self, discard](const QVariant &edited) {
                          if (!self)
                            return;
                          self->d->formEdited = edited.toBool();
                          if (self->MayDiscard())
                            discard();
                        });
}

bool TovWebBrowser::Frozen() const {
  return m_page && m_page->lifecycleState() == Lifecycle::Frozen;
}

bool TovWebBrowser::Discarded() const {
  return m_page && m_page->lifecycleState() == Lifecycle::Discarded;
}
