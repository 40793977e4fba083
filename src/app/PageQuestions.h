#pragma once

#include "webview/HostRequests.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class NoticeBar;
class PermissionStore;
class QWidget;
class TabManager;
class TovWebBrowser;

// Asks the user what pages ask of the browser: sign-ins (a dialog, since the
// engine waits for the answer), certificate errors and permission requests
// (a strip above the page, so the rest of the browser goes on meanwhile).
//
// Sign-ins the user asks to remember are kept in memory for this run only:
// the profile has no safe place for passwords, and an obfuscated file would
// only look like one.
class PageQuestions : public QObject {
  Q_OBJECT
public:
  struct Hooks {
    // Asks for user name and password; true with them filled in. Defaults
    // to SignInDialog.
    std::function<bool(QWidget *owner, TSignInRequest &request)> askSignIn;
  };

  PageQuestions(TabManager &tabs, PermissionStore &permissions, QObject *parent = nullptr);

  Hooks &hooks() { return m_hooks; }
  // The notice strip shown above `view`'s page for a refused certificate or
  // a pending permission question; null when none.
  NoticeBar *certificateNotice(TovWebBrowser *view) const;
  NoticeBar *permissionNotice(TovWebBrowser *view, const QString &origin,
                              TPermission permission) const;
  // Forgets the sign-ins remembered in this run.
  void forgetSignIns() { m_signIns.clear(); }

private:
  struct Credentials {
    QString user;
    QString password;
  };
  void wire(TovWebBrowser *view);
  bool signIn(TovWebBrowser *view, TSignInRequest &request);
  void onCertificateRefused(TovWebBrowser *view, const TCertificateProblem &problem);
  void onPermissionRequested(TovWebBrowser *view, const QString &origin, TPermission permission);
  void answerPermission(TovWebBrowser *view, const QString &origin, TPermission permission,
                        bool granted, bool remember);
  static QString pendingKey(const TovWebBrowser *view, const QString &origin,
                            TPermission permission);

  TabManager &m_tabs;
  PermissionStore &m_permissions;
  Hooks m_hooks;
  QHash<QString, Credentials> m_signIns; // "[proxy ]host realm" -> what the user gave
  QHash<const TovWebBrowser *, QPointer<NoticeBar>> m_certificateNotices;
  QHash<QString, QPointer<NoticeBar>> m_permissionNotices;
};
