// The questions the engine leaves to its host: sign-ins, certificate errors,
// permission requests, and the page's own full-screen requests. The view
// turns them into plain requests and signals; whoever holds the view asks the
// user.
#include "webview/TovWebBrowser.h"
#include "webview/TovWebBrowserState.h"

#include "webview/WebPage.h"

#include <QAuthenticator>
#include <QCloseEvent>
#include <QPointer>
#include <QSet>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWebEngineCertificateError>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineSettings>

namespace {
// Hosts whose certificate errors the user let through, for this run only:
// nothing of it reaches the disk.
QSet<QString> &allowedCertificateHosts() {
  static QSet<QString> hosts;
  return hosts;
}

TPermission permissionOf(QWebEnginePage::Feature feature) {
  switch (feature) {
  case QWebEnginePage::Notifications:
    return TPermission::Notifications;
  case QWebEnginePage::Geolocation:
    return TPermission::Geolocation;
  case QWebEnginePage::MediaAudioCapture:
    return TPermission::Microphone;
  case QWebEnginePage::MediaVideoCapture:
    return TPermission::Camera;
  case QWebEnginePage::MediaAudioVideoCapture:
    return TPermission::CameraAndMicrophone;
  case QWebEnginePage::MouseLock:
    return TPermission::MouseLock;
  case QWebEnginePage::DesktopVideoCapture:
    return TPermission::ScreenShare;
  case QWebEnginePage::DesktopAudioVideoCapture:
    return TPermission::ScreenShareWithAudio;
  }
  return TPermission::Notifications;
}

QWebEnginePage::Feature featureOf(TPermission permission) {
  switch (permission) {
  case TPermission::Notifications:
    return QWebEnginePage::Notifications;
  case TPermission::Geolocation:
    return QWebEnginePage::Geolocation;
  case TPermission::Microphone:
    return QWebEnginePage::MediaAudioCapture;
  case TPermission::Camera:
    return QWebEnginePage::MediaVideoCapture;
  case TPermission::CameraAndMicrophone:
    return QWebEnginePage::MediaAudioVideoCapture;
  case TPermission::MouseLock:
    return QWebEnginePage::MouseLock;
  case TPermission::ScreenShare:
    return QWebEnginePage::DesktopVideoCapture;
  case TPermission::ScreenShareWithAudio:
    return QWebEnginePage::DesktopAudioVideoCapture;
  }
  return QWebEnginePage::Notifications;
}

// "scheme://host[:port]": what a permission belongs to.
QString originOf(const QUrl &url) {
  return url
      .adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo |
                QUrl::StripTrailingSlash)
      .toString();
}

QString siteOf(const QUrl &url) {
  return url.port() > 0 ? url.host() + QLatin1Char(':') + QString::number(url.port()) : url.host();
}

// The page alone, full screen. Closing it (the window manager, Alt+F4)
// leaves full screen rather than losing the view.
class FullScreenWindow : public QWidget {
public:
  explicit FullScreenWindow(std::function<void()> leave)
      : QWidget(nullptr, Qt::Window), m_leave(std::move(leave)) {
    setObjectName(QStringLiteral("PageFullScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, this, [this] { m_leave(); });
  }

protected:
  void closeEvent(QCloseEvent *event) override {
    event->ignore();
    m_leave();
  }

private:
  std::function<void()> m_leave;
};
} // namespace

void TovWebBrowser::wireHostQuestions() {
  // A fresh load asks afresh; the count only stops one load's retries.
  connect(m_page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
      d->signInAttempts.clear();
      d->refusedCertificate.reset();
      break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
      // Only the page itself failing is worth explaining; a refused image or
      // script of another site leaves the page standing without it.
      if (d->refusedCertificate && info.url().host() == d->refusedCertificate->host) {
        const TCertificateProblem problem = *d->refusedCertificate;
        d->refusedCertificate.reset();
        emit certificateRefused(problem);
      }
      break;
    default:
      break;
    }
  });

  // The engine waits for the answer inside the signal, so it is asked here
  // and now. The question may run a dialog: the view can go meanwhile.
  const auto signIn = [this](TSignInRequest request, QAuthenticator *auth) {
    const QString key = (request.proxy ? QStringLiteral("proxy ") : QString()) + request.host +
                        QLatin1Char(' ') + request.realm;
    request.attempt = ++d->signInAttempts[key];
    const QPointer<TovWebBrowser> self(this);
    const bool answered =
        request.attempt <= MaxSignInAttempts && OnSignIn && OnSignIn(this, request);
    if (!self)
      return;
    if (!answered) {
      // A null authenticator cancels: the server's own refusal page shows.
      *auth = QAuthenticator();
      return;
    }
    auth->setUser(request.user);
    auth->setPassword(request.password);
  };
  connect(m_page, &QWebEnginePage::authenticationRequired, this,
          [signIn](const QUrl &url, QAuthenticator *auth) {
            TSignInRequest r;
            r.url = url.toString();
            r.host = siteOf(url);
            r.realm = auth->realm();
            signIn(r, auth);
          });
  connect(m_page, &QWebEnginePage::proxyAuthenticationRequired, this,
          [signIn](const QUrl &url, QAuthenticator *auth, const QString &proxyHost) {
            TSignInRequest r;
            r.url = url.toString();
            r.host = proxyHost;
            r.realm = auth->realm();
            r.proxy = true;
            signIn(r, auth);
          });

  connect(m_page, &QWebEnginePage::featurePermissionRequested, this,
          [this](const QUrl &origin, QWebEnginePage::Feature feature) {
            emit permissionRequested(originOf(origin), permissionOf(feature));
          });
  connect(m_page, &QWebEnginePage::featurePermissionRequestCanceled, this,
          [this](const QUrl &origin, QWebEnginePage::Feature feature) {
            emit permissionRequestCanceled(originOf(origin), permissionOf(feature));
          });

  m_page->settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
  connect(m_page, &QWebEnginePage::fullScreenRequested, this,
          [this](QWebEngineFullScreenRequest request) {
            request.accept();
            setPageFullScreen(request.toggleOn());
          });
}

void TovWebBrowser::onCertificateError(const QWebEngineCertificateError &error) {
  QWebEngineCertificateError answer = error;
  const QString host = error.url().host();
  if (error.isOverridable() && CertificateErrorsAllowed(host)) {
    d->certErrorThisLoad = true;
    answer.acceptCertificate();
    return;
  }
  // Refused unless the user said otherwise: the engine shows its error page
  // and whoever listens explains why and may offer to go on.
  answer.rejectCertificate();
  d->refusedCertificate =
      TCertificateProblem{error.url().toString(), host, error.description(), error.isOverridable()};
}

void AllowCertificateErrors(const QString &host) {
  if (!host.isEmpty())
    allowedCertificateHosts().insert(host.toLower());
}

bool CertificateErrorsAllowed(const QString &host) {
  return allowedCertificateHosts().contains(host.toLower());
}

void TovWebBrowser::AnswerPermission(const QString &origin, TPermission permission, bool granted) {
  if (!m_page)
    return; // nothing asked
  // A page let use a camera, microphone, screen or position may be using
  // it right now: it must not sleep (TovWebBrowserSleep.cpp).
  if (granted && permission != TPermission::Notifications && permission != TPermission::MouseLock)
    d->permissionInUse = true;
  m_page->setFeaturePermission(QUrl(origin), featureOf(permission),
                               granted ? QWebEnginePage::PermissionGrantedByUser
                                       : QWebEnginePage::PermissionDeniedByUser);
}

void TovWebBrowser::ExitPageFullScreen() {
  if (PageFullScreen())
    m_page->triggerAction(QWebEnginePage::ExitFullScreen);
}

void TovWebBrowser::setPageFullScreen(bool on) {
  if (on == PageFullScreen())
    return;
  if (on) {
    // The engine view alone goes to a window of its own; the main window,
    // and whether it is full screen itself, stay as they are.
    const QPointer<TovWebBrowser> self(this);
    d->fullScreen = new FullScreenWindow([self] {
      if (self)
        self->ExitPageFullScreen();
    });
    d->fullScreen->layout()->addWidget(m_view);
    d->fullScreen->showFullScreen();
    m_view->setFocus(Qt::OtherFocusReason);
  } else {
    layout()->addWidget(m_view);
    QWidget *window = d->fullScreen;
    d->fullScreen = nullptr;
    window->hide();
    window->deleteLater();
    m_view->setFocus(Qt::OtherFocusReason);
  }
  emit pageFullScreenChanged(on);
}

void TovWebBrowser::ShowNotice(QWidget *notice) {
  if (!notice)
    return;
  // Above the page, the latest on top.
  static_cast<QVBoxLayout *>(layout())->insertWidget(0, notice);
  notice->show();
}
