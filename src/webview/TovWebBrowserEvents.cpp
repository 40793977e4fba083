// The page events of TovWebBrowser beyond loading: security state, privacy,
// failures, script messages and the page's external object. Apart from
// TovWebBrowser.cpp so each file stays about one concern.
#include "webview/TovWebBrowser.h"
#include "webview/TovWebBrowserState.h"

#include "webview/CharsetScheme.h"

#include "webview/PageExternal.h"
#include "webview/PrivacyMonitor.h"
#include "webview/WebPage.h"

#include <QCloseEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QWebEngineCertificateError>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>

namespace {
// Hosts whose certificate error was let through in this session. The engine
// keeps such an exception and does not report the error again, so we keep the
// host to go on showing its pages as "Unknown".
QSet<QString> &insecureHosts() {
  static QSet<QString> hosts;
  return hosts;
}
} // namespace

void TovWebBrowser::wirePageEvents() {
  connect(m_page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
      d->certErrorThisLoad = false;
      d->loadFailed = false;
      d->processGone = false;
      setPrivacyImpacted(false);
      break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
      updateSecureLock(true);
      break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
      d->loadFailed = true;
      updateSecureLock(false);
      emit navigateError(CharsetScheme::shownAddress(info.url().toString()), info.errorCode());
      break;
    default:
      break;
    }
  });
  // Refused unless allowed for the host (TovWebBrowserQuestions.cpp); a load
  // that succeeds after one means it was let through.
  connect(m_page, &QWebEnginePage::certificateError, this,
          [this](const QWebEngineCertificateError &error) { onCertificateError(error); });
  connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
          [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
            if (status == QWebEnginePage::NormalTerminationStatus)
              return;
            d->complete = false;
            d->processGone = true;
            d->progress = 0;
            if (d->busy) {
              d->busy = false;
              emit busyChanged(false);
            }
            emit renderProcessGone();
          });
  connect(PrivacyMonitor::instance(), &PrivacyMonitor::thirdPartyCookie, this,
          [this](const QUrl &firstParty) {
            if (PrivacyMonitor::belongsTo(m_page->url(), firstParty))
              setPrivacyImpacted(true);
          });
  connect(m_page, &WebPage::scriptDialogOpening, this, &TovWebBrowser::messageShowing);
  connect(m_page, &WebPage::consoleMessage, this,
          [this](int level, const QString &message, int line, const QString &source) {
            // Only what the page failed to handle; console.error() output is
            // the page talking to its developer, not an error.
            if (level == QWebEnginePage::ErrorMessageLevel &&
                message.startsWith(QLatin1String("Uncaught")))
              emit scriptError(source, line, message);
          });

  auto *external = new PageExternal(m_page);
  connect(external, &PageExternal::called, this, [this](const ExternalCall &call) {
    switch (call.method) {
    case ExternalCall::AddFavorite:
      emit externalAddFavorite(call.url, call.title);
      break;
    case ExternalCall::ImportExportFavorites:
      emit externalImportExportFavorites(call.import, call.path);
      break;
    case ExternalCall::ShowBrowserUI:
      emit externalShowBrowserUI(call.name);
      break;
    case ExternalCall::None:
      break;
    }
  });
}

void TovWebBrowser::updateSecureLock(bool loadOk) {
  const QUrl u = m_page->url();
  int state = 0;
  if (loadOk && u.scheme() == QLatin1String("https")) {
    if (d->certErrorThisLoad)
      insecureHosts().insert(u.host());
    state = insecureHosts().contains(u.host()) ? 2 : 6;
  }
  if (state != d->secureLock) {
    d->secureLock = state;
    emit secureLockIconChanged(state);
  }
}

void TovWebBrowser::setPrivacyImpacted(bool impacted) {
  if (impacted == d->privacyImpacted)
    return;
  d->privacyImpacted = impacted;
  emit privacyImpactedChanged(impacted);
}

bool TovWebBrowser::ZoneRestricted() const {
  return m_page && m_page->zoneRestricted();
}

void TovWebBrowser::setRestrictedZoneTest(std::function<bool(const QString &)> test) {
  if (!test) {
    WebPage::setRestrictedZoneTest({});
    return;
  }
  WebPage::setRestrictedZoneTest([test = std::move(test)](const QUrl &url) {
    return test(CharsetScheme::shownAddress(url.toString()));
  });
}

void TovWebBrowser::SetBodyHtml(const QString &html) {
  const QString quoted =
      QString::fromUtf8(QJsonDocument(QJsonArray{html}).toJson(QJsonDocument::Compact));
  createEngine();
  m_page->runJavaScript(
      QStringLiteral("if (document.body) document.body.innerHTML = %1[0];").arg(quoted),
      QWebEngineScript::ApplicationWorld);
}

qint64 TovWebBrowser::RenderProcessPid() const {
  return m_page ? m_page->renderProcessPid() : 0;
}

void TovWebBrowser::closeEvent(QCloseEvent *event) {
  // A view never closes by itself: its tab decides.
  event->ignore();
  emit closeQueried();
}
