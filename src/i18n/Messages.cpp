#include "i18n/Messages.h"

#include <QHash>

namespace {
struct Builtin {
  const char *key;
  const char *text;
};

// The built-in English texts.
constexpr Builtin kBuiltin[] = {
    {"COV_LoadingDoc", "Loading..."},
    {"COV_PagCountText", "Tab Counts:"},
    {"COV_PageNumber", "NO.%s"},
    {"COV_NotCurrentlyDefaultBrowser",
     "%s is not currently your default browser. Would you like to make it your default "
     "browser?"},
    {"COV_AlwaysCheckDefaultBrowser", "&Always perform this check when starting %s?."},
    {"COV_ScriptError", "An error has occurred in the script on this page."},
    {"COV_PageCrashed", "The page stopped working. Refresh to load it again."},
    {"COV_PageCrashedCaption", "Page crashed"},
    {"COV_SignInCaption", "Sign in to %1"},
    {"COV_SignInRealm", "The site says: \"%1\""},
    {"COV_SignInProxy", "The proxy %1 asks for a user name and password."},
    {"COV_SignInUser", "&User name:"},
    {"COV_SignInPassword", "&Password:"},
    {"COV_SignInRemember", "&Remember"},
    {"COV_SignInRememberHint", "Kept in memory until the browser closes; never written to disk."},
    {"COV_CertRefused",
     "%1 was not opened: the certificate of %2 is not trusted (%3). Someone may be posing as "
     "the site."},
    {"COV_CertProceed", "Open it anyway for this session"},
    {"COV_PermNotifications", "%1 wants to show notifications."},
    {"COV_PermGeolocation", "%1 wants to know your location."},
    {"COV_PermMicrophone", "%1 wants to use your microphone."},
    {"COV_PermCamera", "%1 wants to use your camera."},
    {"COV_PermCameraMicrophone", "%1 wants to use your camera and microphone."},
    {"COV_PermMouseLock", "%1 wants to hide and hold the mouse pointer."},
    {"COV_PermScreen", "%1 wants to share your screen."},
    {"COV_PermScreenAudio", "%1 wants to share your screen and its sound."},
    {"COV_BtnAllow", "Allow"},
    {"COV_BtnDeny", "Deny"},
    {"COV_Remember", "Remember"},
    {"COV_RecoveryOffer", "The last session ended unexpectedly. Restore its %1 tabs?"},
    {"COV_BtnRestore", "Restore"},
    {"COV_BtnDismiss", "Dismiss"},
    {"COV_OfflineAtStart",
     "No network connection was found, so Kovra Browser started working offline. Pages on "
     "this computer and local files still open."},
    {"COV_OfflinePageTitle", "Working offline"},
    {"COV_OfflinePageText",
     "Kovra Browser is working offline, so %1 was not opened. Pages on this computer and "
     "local files still open."},
    {"COV_BtnWorkOnline", "Work Online"},
    {"COV_GotoPage", "Goto:"},
    {"COV_BadDomainTemplate",
     "The address template for %1 (%2 = %3) is not valid: %4\n\nNothing was opened. Change %2 "
     "in the [Option] section of Browser.ini."},
    {"COV_DomainTemplateTwice",
     "it holds \"%s\" more than once, but the typed text goes in one place only."},
    {"COV_DomainTemplateConversion",
     "\"%1\" is not allowed in it. Use \"%s\" for the typed text and \"%%\" for a percent sign."},
    {"COV_DomainTemplateLonePercent",
     "it holds a \"%\" that stands for nothing. Write \"%%\" for a percent sign."},
    {"COV_CloseLockPage", "This tab is locked, Are you sure you want to close this tab?"},
    {"COV_CloseAllPageButLocked", "Are you sure you want to close all tabs except locked?"},
    {"COV_CloseAllButCurrent", "Are you sure you want to close all tabs except current tab?"},
    {"COV_CloseAllSelectedPage", "Are you sure you want to close selected tabs?"},
    {"COV_CloseAllPageMsg", "Are you sure you want to close all tabs?"},
    {"COV_ClearUndoList", "Are you sure you want to clear undo list?"},
    {"COV_BtnYes", "Yes"},
    {"COV_BtnNo", "No"},
    {"COV_DontAsk", "Don't ask me again"},
    {"COV_ApplicationCloseMsg", "Are you sure you want to close all tabs and exit?"},
    {"COV_DownloadsRunningMsg",
     "Downloads still running: %1. Exiting cancels them. Exit anyway?"},
    {"COV_BtnCancel", "Cancel"},
    {"COV_BtnOk", "OK"},
    {"COV_CloseFilterConfirm",
     "This URL is in your popup window filter list, Are you sure you want to close this page?"},
    {"COV_FilterInputCaption", "Add to popup window filter"},
    {"COV_FilterAdd", "Are you sure you want to add this URL to your popup window filter list?"},
};

QHash<QByteArray, QString> &table() {
  static QHash<QByteArray, QString> t = [] {
    QHash<QByteArray, QString> h;
    for (const Builtin &b : kBuiltin)
      h.insert(b.key, QString::fromUtf8(b.text));
    return h;
  }();
  return t;
}
} // namespace

QString Messages::text(const char *key) {
  return table().value(key, QString::fromLatin1(key));
}

void Messages::setText(const char *key, const QString &text) {
  table().insert(key, text);
}

void Messages::reset() {
  table().clear();
  for (const Builtin &b : kBuiltin)
    table().insert(b.key, QString::fromUtf8(b.text));
}
