#pragma once

#include <QString>

// What a page asks of its host that the user has to answer: a sign-in, a
// permission, a certificate that did not verify. Plain records, so the
// questions can be asked (and answered by tests) outside this folder.

// A site or proxy wants a user name and password.
struct TSignInRequest {
  QString url;   // the address that asked
  QString host;  // "host" or "host:port" of the site, or the proxy's host
  QString realm; // as the server named it; may be empty
  bool proxy = false;
  int attempt = 1; // 1 for the first question of this load, 2 after a refusal, ...
  // Filled in by whoever answers.
  QString user;
  QString password;
  bool remember = false;
};
constexpr int MaxSignInAttempts = 3; // per site and realm in one load

// Certificate errors of a host the user let through, for this run.
void AllowCertificateErrors(const QString &host);
bool CertificateErrorsAllowed(const QString &host);

// What a page may ask to use. Clipboard access is no request of its own: the
// engine keeps it behind a page setting, off for every page.
enum class TPermission {
  Notifications,
  Geolocation,
  Microphone,
  Camera,
  CameraAndMicrophone,
  MouseLock,
  ScreenShare,
  ScreenShareWithAudio,
};

// The name a permission is stored under ("geolocation", "camera", ...).
QString PermissionName(TPermission permission);

// A page refused because its certificate did not verify.
struct TCertificateProblem {
  QString url;
  QString host;
  QString error;           // the engine's description
  bool overridable = true; // false when the site insists on a valid certificate
};
