/*
 * Connects to every page, both those open at construction and each one created later, and answers
 * three kinds of question for them. Sign-ins go synchronously through the askSignIn hook, while
 * certificate refusals and permission requests become notice strips on the page. Remembered
 * sign-ins are keyed by "[proxy ]host realm", certificate strips by view, and pending permission
 * strips by view address, origin and permission name. A permission request is answered first from
 * PermissionStore; only when nothing is stored does one strip per key ask, and its answer goes
 * through answerPermission.
 */
#include "app/PageQuestions.h"

#include "app/SignInDialog.h"
#include "chrome/NoticeBar.h"
#include "i18n/Messages.h"
#include "system/PermissionStore.h"
#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QCheckBox>
#include <QPushButton>

namespace {
// Picks the message whose text receives the origin through arg; a value outside the listed cases
// falls back to the notifications question.
const char *questionKey(TPermission permission) {
  switch (permission) {
  case TPermission::Notifications:
    return "COV_PermNotifications";
  case TPermission::Geolocation:
    return "COV_PermGeolocation";
  case TPermission::Microphone:
    return "COV_PermMicrophone";
  case TPermission::Camera:
    return "COV_PermCamera";
  case TPermission::CameraAndMicrophone:
    return "COV_PermCameraMicrophone";
  case TPermission::MouseLock:
    return "COV_PermMouseLock";
  case TPermission::ScreenShare:
    return "COV_PermScreen";
  case TPermission::ScreenShareWithAudio:
    return "COV_PermScreenAudio";
  }
  return "COV_PermNotifications";
}

// For example, a proxy asking for host "gw" and realm "Office" gives "proxy gw Office", and a
// server with the same host and realm gives "gw Office", so proxy and server credentials never
// share an entry.
QString signInKey(const TSignInRequest &r) {
  return (r.proxy ? QStringLiteral("proxy ") : QString()) + r.host + QLatin1Char(' ') + r.realm;
}
} // namespace

PageQuestions::PageQuestions(TabManager &tabs, PermissionStore &permissions, QObject *parent)
    : QObject(parent), m_tabs(tabs), m_permissions(permissions) {
  // Set before any page is wired; a caller may replace it afterwards through hooks().
  m_hooks.askSignIn = &SignInDialog::Ask;
  // Pages that already exist are wired here and later ones through pageCreated; wiring a page
  // twice would make every signal of it handled twice.
  for (const TWBList *page : m_tabs.PageList())
    wire(page->WebView);
  connect(&m_tabs, &TabManager::pageCreated, this, &PageQuestions::wire);
}

void PageQuestions::wire(TovWebBrowser *v) {
  // The callback's return value goes straight back to the view, which waits for it.
  v->OnSignIn = [this](TovWebBrowser *sender, TSignInRequest &request) {
    return signIn(sender, request);
  };
  connect(v, &TovWebBrowser::certificateRefused, this,
          [this, v](const TCertificateProblem &problem) { onCertificateRefused(v, problem); });
  connect(v, &TovWebBrowser::permissionRequested, this,
          [this, v](const QString &origin, TPermission permission) {
            onPermissionRequested(v, origin, permission);
          });
  connect(v, &TovWebBrowser::permissionRequestCanceled, this,
          [this, v](const QString &origin, TPermission permission) {
            // The page withdrew it or went away: the question goes too.
            if (NoticeBar *bar = m_permissionNotices.take(pendingKey(v, origin, permission)))
              bar->finish();
          });
  connect(v, &QObject::destroyed, this, [this, v] { m_certificateNotices.remove(v); });
}

// On a first attempt, remembered credentials are handed over without a dialog. Any later attempt
// means the engine refused them, so they are forgotten and the dialog opens with the user name
// filled in. The result is false when there is no hook or the user cancels.
bool PageQuestions::signIn(TovWebBrowser *view, TSignInRequest &request) {
  const QString key = signInKey(request);
  const auto known = m_signIns.constFind(key);
  if (known != m_signIns.constEnd()) {
    if (request.attempt == 1) {
      request.user = known->user;
      request.password = known->password;
      return true;
    }
    // What we remembered was refused: ask, starting from the same user.
    request.user = known->user;
    m_signIns.remove(key);
  }
  if (!m_hooks.askSignIn || !m_hooks.askSignIn(view->window(), request))
    return false;
  // Stored only after the dialog succeeded, replacing any earlier entry for the same key.
  if (request.remember)
    m_signIns.insert(key, {request.user, request.password});
  return true;
}

NoticeBar *PageQuestions::certificateNotice(TovWebBrowser *view) const {
  return m_certificateNotices.value(view);
}

NoticeBar *PageQuestions::permissionNotice(TovWebBrowser *view, const QString &origin,
                                           TPermission permission) const {
  return m_permissionNotices.value(pendingKey(view, origin, permission));
}

void PageQuestions::onCertificateRefused(TovWebBrowser *view, const TCertificateProblem &problem) {
  // One explanation per page: the latest refusal replaces the one before.
  if (NoticeBar *old = m_certificateNotices.take(view))
    old->finish();
  auto *bar = new NoticeBar(
      Messages::text("COV_CertRefused").arg(problem.url, problem.host, problem.error));
  bar->setObjectName(QStringLiteral("CertificateNotice"));
  // A site that insists on a valid certificate cannot be opened anyway.
  if (problem.overridable) {
    QPushButton *proceed =
        bar->addButton(Messages::text("COV_CertProceed"), QStringLiteral("btnCertProceed"));
    // The strip can outlive its page; once the page is gone, a click still allows the host's
    // errors and closes the strip, but navigates nowhere.
    const QPointer<TovWebBrowser> weak(view);
    connect(proceed, &QPushButton::clicked, bar, [bar, weak, problem] {
      AllowCertificateErrors(problem.host);
      if (weak)
        weak->Navigate(problem.url);
      bar->finish();
    });
  }
  // Recorded before the strip is shown, so certificateNotice finds it at once.
  m_certificateNotices.insert(view, bar);
  view->ShowNotice(bar);
}

QString PageQuestions::pendingKey(const TovWebBrowser *view, const QString &origin,
                                  TPermission permission) {
  // For example, a view at address 1a2b asking for an origin gives "1a2b <origin> <permission
  // name>". Two tabs asking for the same origin and permission therefore get separate questions.
  return QString::number(quintptr(view), 16) + QLatin1Char(' ') + origin + QLatin1Char(' ') +
         PermissionName(permission);
}

void PageQuestions::onPermissionRequested(TovWebBrowser *view, const QString &origin,
                                          TPermission permission) {
  if (const std::optional<bool> known =
          m_permissions.remembered(origin, PermissionName(permission))) {
    // A remembered answer is given at once and no strip appears.
    view->AnswerPermission(origin, permission, *known);
    return;
  }
  const QString key = pendingKey(view, origin, permission);
  // A destroyed strip reads as null through its QPointer, so a leftover entry never blocks a fresh
  // question.
  if (m_permissionNotices.value(key))
    return; // already asked; the one answer serves both requests
  auto *bar = new NoticeBar(Messages::text(questionKey(permission)).arg(origin));
  bar->setObjectName(QStringLiteral("PermissionNotice"));
  QCheckBox *remember =
      bar->addCheckBox(Messages::text("COV_Remember"), QStringLiteral("chkRemember"));
  QPushButton *allow = bar->addButton(Messages::text("COV_BtnAllow"), QStringLiteral("btnAllow"));
  QPushButton *deny = bar->addButton(Messages::text("COV_BtnDeny"), QStringLiteral("btnDeny"));
  const QPointer<TovWebBrowser> weak(view);
  // Both buttons pass keep as true, so the checkbox alone decides whether the answer is stored.
  const auto answer = [this, weak, origin, permission, bar, remember](bool granted, bool keep) {
    if (weak)
      answerPermission(weak, origin, permission, granted, keep && remember->isChecked());
    bar->finish();
  };
  connect(allow, &QPushButton::clicked, bar, [answer] { answer(true, true); });
  connect(deny, &QPushButton::clicked, bar, [answer] { answer(false, true); });
  // Closing the strip is no answer to remember, but the page hears no.
  connect(bar, &NoticeBar::dismissed, this, [this, weak, origin, permission] {
    if (weak)
      answerPermission(weak, origin, permission, false, false);
  });
  m_permissionNotices.insert(key, bar);
  view->ShowNotice(bar);
}

void PageQuestions::answerPermission(TovWebBrowser *view, const QString &origin,
                                     TPermission permission, bool granted, bool remember) {
  // The key is dropped first, so a new request for the same view, origin and permission after this
  // answer gets a new strip.
  m_permissionNotices.remove(pendingKey(view, origin, permission));
  if (remember)
    m_permissions.remember(origin, PermissionName(permission), granted);
  view->AnswerPermission(origin, permission, granted);
}
