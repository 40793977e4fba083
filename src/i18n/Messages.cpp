/*
 * Holds the program's message texts by key: a fixed table of English defaults and a process-wide
 * hash that starts from them and can be overwritten. table() builds the hash once on first use.
 * text reads from it, setText changes one entry, and reset throws away every change and rebuilds
 * the hash from the defaults. keys lists the default keys in table order. Keys are plain byte
 * strings matched exactly, and the texts keep their placeholders and & marks as written, because
 * nothing here formats or strips them.
 */
#include "i18n/Messages.h"

#include <QHash>
#include <QList>

#include <iterator>

namespace {
// One default message. Both members point at string literals that live for the whole run, so the
// table can be constexpr and needs no copies until table() and reset convert them.
struct Builtin {
  // Matched byte for byte against the hash's keys, so "cov_btnok" does not find "COV_BtnOk".
  const char *key;
  // English wording in UTF-8; it may hold "%s" in some entries and "%1", "%2" in others, and
  // text() hands either style back unchanged.
  const char *text;
};

// The built-in English texts.
constexpr Builtin kBuiltin[] = {
    // The messages a language file's "Consts" section names, read in this
    // order.
    {"COV_OpenAllLinks", "Open All Links"},
    {"COV_EmptyMenuCaption", "( Empty )"},
    {"COV_SelectAll", "Select &All"},
    {"COV_DeSelectAll", "&Deselect All"},
    {"COV_InvertSelection", "&Invert Selection"},
    {"COV_CopyToClipboard", "&Copy To Clipboard"},
    {"COV_CopyURLToClipboard", "Copy &URL to Clipboard"},
    {"COV_CopyTitleToClipboard", "Copy &Title to Clipboard"},
    {"COV_RemoveAvailableOfflineURLs", "Remove Available &Offline URLs"},
    {"COV_RemoveUnavailableOfflineURLs", "Remove &Unavailable Offline URLs"},
    {"COV_ClearSearchResult", "&Clear Search Result"},
    {"COV_EditWith", "Edit with %s"},
    {"COV_BtnOk", "Ok"},
    {"COV_BtnCancel", "Cancel"},
    {"COV_BtnYes", "Yes"},
    {"COV_BtnNo", "No"},
    {"COV_DontAsk", "Don't ask me again"},
    {"COV_AddTo", "Add to %s"},
    {"COV_RemoveFrom", "Remove From %s"},
    {"COV_Rename", "Rename"},
    {"COV_NewName", "NewName:"},
    {"COV_KeyWord", "Keywords:"},
    {"COV_PleaseSelSaveAllDir", "Please select save path."},
    {"COV_PleaseSelQuickSavePath", "Please select quick save path,Current quick save path is:"},
    {"COV_QuickSaveMsg", "Current page has been saved to "},
    {"COV_QuickSavePathError",
     "Quick save path error,Please verify your quick save path settings."},
    {"COV_GotoPage", "Goto:"},
    {"COV_PagCountText", "Tab Counts:"},
    {"COV_PageNumber", "NO.%s"},
    {"COV_LoadingDoc", "Loading..."},
    {"COV_CloseLockPage", "This tab is locked, Are you sure you want to close this tab?"},
    {"COV_CloseAllPageButLocked", "Are you sure you want to close all tabs except locked?"},
    {"COV_CloseAllButCurrent", "Are you sure you want to close all tabs except current tab?"},
    {"COV_CloseAllSelectedPage", "Are you sure you want to close selected tabs?"},
    {"COV_CloseAllPageMsg", "Are you sure you want to close all tabs?"},
    {"COV_ApplicationCloseMsg", "Are you sure you want to close all tabs and exit?"},
    {"COV_SearchNoResult", "Search complete,No result to display"},
    {"COV_ClearUndoList", "Are you sure you want to clear undo list?"},
    {"COV_UrlMustInclude", "  URL must include \"%s\".   "},
    {"COV_TooManyURLs", "Are you sure you want to open %s browser tabs?"},
    {"COV_FilterInputCaption", "Add to popup window filter"},
    {"COV_UrlDuplicate", "URL input duplicate."},
    {"COV_CloseFilterConfirm",
     "This URL is in your popup window filter list, Are you sure you want to close this page?"},
    {"COV_FilterAdd", "Are you sure you want to add this URL to your popup window filter list?"},
    {"COV_GroupHasChanged", "Current group has changed, Do you want to save the changes?"},
    {"COV_ClearUrlHistory", "Are you sure you want to delete your history of visited web sites?"},
    {"COV_ClearedUrlHistory", "History(URLs) has been delete."},
    {"COV_ClearCacheFile",
     "Delete all files(not include Cookies) in the Temporary Internet Files folder?"},
    {"COV_ClearedCacheFile", "Temporary Internet Files(not include Cookies) have been deleted."},
    {"COV_ClearCookies", "Delete all cookies in the Temporary Internet Files folder?"},
    {"COV_ClearedCookies", "Cookies have been deleted."},
    {"COV_ClearAllHistory",
     "Are you sure you want to delete all history(URLs, Temporary Internet Files, Cookies...)?"},
    {"COV_ClearedAllHistory",
     "All history(URLs, Temporary Internet Files, Cookies...) have been deleted."},
    {"COV_Chat_SendText", "Send"},
    {"COV_Chat_SendStop", "Stop Send"},
    {"COV_Chat_NoTextSelect",
     "You did not select any text,Please select the text you want to send to the chat room."},
    {"COV_PrivacyRequiresIE6",
     "P3P privacy notifications requires Microsoft Internet Explorer 6 or later."},
    {"COV_RequireIEVersion",
     "This feature requires Microsoft Internet Explorer version %s or Later."},
    {"COV_NotCurrentlyDefaultBrowser",
     "%s is not currently your default browser. Would you like to make it your default "
     "browser?"},
    {"COV_AlwaysCheckDefaultBrowser", "&Always perform this check when starting %s?."},
    // Texts of the features beyond those sixty, one block per feature; a new
    // feature appends its block at the end.
    // The links bar's button menu.
    {"COV_LinkOpen", "&Open"},
    {"COV_LinkRename", "Rena&me"},
    {"COV_LinkDelete", "&Delete"},
    {"COV_LinkDeleteConfirm", "Move \"%1\" to the trash?"},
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
    {"COV_BadDomainTemplate", "The address template for %1 (%2 = %3) is not valid: %4"},
    {"COV_DomainTemplateTwice",
     "it holds \"%s\" more than once, but the typed text goes in one place only."},
    {"COV_DomainTemplateConversion",
     "\"%1\" is not allowed in it. Use \"%s\" for the typed text and \"%%\" for a percent sign."},
    {"COV_DomainTemplateLonePercent",
     "it holds a \"%\" that stands for nothing. Write \"%%\" for a percent sign."},
    {"COV_DownloadsRunningMsg", "Downloads still running: %1. Exiting cancels them. Exit anyway?"},
    // Tabs that wait to be shown, after the tab count.
    {"KOV_TabsAsleep", " (%1 asleep)"},
    // The row of tool bars, as a screen reader names it.
    {"KOV_AccToolBars", "Tool bars"},
    // Texts the forms and their questions work out in code, so that language
    // files can give them too: organize favorites, page properties.
    {"KOV_FavNewName", "New name:"},
    {"KOV_FavMoveCaption", "Move to"},
    {"KOV_FavMoveFolder", "Folder:"},
    {"KOV_FavDeleteForGood",
     "\"%1\" cannot be moved to the trash. Delete it for good? It cannot be brought back."},
    {"KOV_ProtocolHttp", "HyperText Transfer Protocol"},
    {"KOV_ProtocolHttps", "HyperText Transfer Protocol with Privacy"},
    {"KOV_ProtocolFile", "File Protocol"},
    {"KOV_ProtocolUnknown", "Unknown Protocol"},
    {"KOV_ProtocolOther", "%1 Protocol"},
    {"KOV_NotEncrypted", "Not encrypted"},
    {"KOV_Encrypted", "Encrypted (%1)"},
    {"KOV_NotAvailable", "Not available"},
    {"KOV_SizeBytes", "%1 bytes"},
    {"KOV_ZoneLocalMachine", "Local Machine"},
    {"KOV_ZoneIntranet", "Local intranet"},
    {"KOV_ZoneTrusted", "Trusted sites"},
    {"KOV_ZoneInternet", "Internet"},
    {"KOV_ZoneRestricted", "Restricted sites"},
    // Downloads, the find bar, the leave-page question, external tools and
    // URL lists.
    {"KOV_DownloadRunning", "Downloading"},
    {"KOV_DownloadCompleted", "Completed"},
    {"KOV_DownloadCancelled", "Cancelled"},
    {"KOV_DownloadFailed", "Failed"},
    {"KOV_DownloadFailedBecause", "Failed: %1"},
    {"KOV_DownloadsRunning", "Downloads: %1"},
    {"KOV_FindNoMatches", "No matches"},
    {"KOV_FindCount", "%1 of %2"},
    {"KOV_BtnLeave", "&Leave"},
    {"KOV_BtnStay", "&Stay"},
    {"KOV_ToolNotWritten", "The tool could not be written into \"%1\"."},
    {"KOV_ToolNoProgram", "The tool names no program to run."},
    {"KOV_ToolNotStarted", "\"%1\" could not be started: %2"},
    {"KOV_ToolMissing", "\"%1\" does not exist."},
    {"KOV_ToolUnreadable", "\"%1\" cannot be read."},
    {"KOV_NoProgramOpens", "No program opens \"%1\"."},
    {"KOV_CannotWriteFile", "Cannot write the file \"%1\"."},
    // Said under a bad address template, after a blank line (a language
    // file's line holds no line break).
    {"KOV_BadDomainTemplateAdvice",
     "Nothing was opened. Change %1 in the [Option] section of Browser.ini."},
    // Saving and printing pages.
    {"KOV_SaveWebPage", "Save Web Page"},
    {"KOV_PageNotSaved", "The page could not be saved to %1."},
    {"KOV_PagesNotSaved", "%1 pages could not be saved to %2."},
    {"KOV_SavingPages", "Saving pages: %1 of %2"},
    {"KOV_SavedPages", "Saved %1 pages to %2"},
    {"KOV_PageNotPrinted", "The page could not be printed."},
    {"KOV_FolderGone", "The folder no longer exists."},
    // The history menu's newest day.
    {"KOV_HistoryToday", "Today"},
    // Columns of the downloads window; the favorites folder as the add
    // dialog names it.
    {"KOV_DownloadColName", "Name"},
    {"KOV_DownloadColSize", "Size"},
    {"KOV_DownloadColProgress", "Progress"},
    {"KOV_DownloadColSpeed", "Speed"},
    {"KOV_DownloadColState", "State"},
    {"KOV_FavoritesFolder", "Favorites"},
    {"KOV_ChooseProgram", "Program"},
    // Tool bars: the captions the customize dialog lists the bars under.
    {"tlbStandardBtn", "Standard ToolBar"},
    {"tlbMainMenu", "Main Menu"},
    // Help menu, About box and the names screen readers speak for the
    // window's bars and panels.
    {"COV_AboutEngine", "Web engine: "},
    {"COV_AccStatusBar", "Status Bar"},
    {"COV_AccAddress", "Address"},
    {"COV_AccOptionPages", "Option pages"},
    {"COV_AccWebProxyList", "Web proxies"},
    {"COV_AccPopupFilterList", "Blocked popup windows"},
    {"COV_AccMoveUp", "Move Up"},
    {"COV_AccMoveDown", "Move Down"},
    {"COV_AccTabs", "Tabs"},
    {"COV_AccBlankTab", "Blank page"},
    {"COV_AccPanelStatus", "Status"},
    {"COV_AccPanelProgress", "Progress"},
    {"COV_AccPanelTabs", "Open tabs"},
    {"COV_AccPanelOffline", "Work Offline"},
    {"COV_AccPanelPrivacy", "Privacy Report"},
    {"COV_AccPanelSecurity", "Security"},
    {"COV_AccPanelZone", "Zone"},
    // The desktop around the browser: zone names, the default browser,
    // Internet options, the privacy report, bookmark files, mail and editors.
    {"COV_ZoneLocalMachine", "Local Machine"},
    {"COV_ZoneIntranet", "Local intranet"},
    {"COV_ZoneTrusted", "Trusted sites"},
    {"COV_ZoneInternet", "Internet"},
    {"COV_ZoneRestricted", "Restricted sites"},
    {"COV_PrivacyImpacted", "Other sites used cookies on this page:"},
    {"COV_PrivacyNotImpacted", "No other site used cookies on this page."},
    {"COV_PrivacySiteColumn", "Site"},
    {"COV_PrivacyCookiesColumn", "Cookies"},
    {"COV_PrivacyAccepted", "Accepted"},
    {"COV_PrivacyRefused", "Refused"},
    {"COV_ImportFavoritesCaption", "Import Favorites"},
    {"COV_ExportFavoritesCaption", "Export Favorites"},
    {"COV_BookmarkFileFilter", "Bookmark files (*.html *.htm)"},
    {"COV_AllFilesFilter", "All files (*)"},
    {"COV_FavoritesImported", "%s favorites have been imported."},
    {"COV_FavoritesImportFailed", "%s is not a bookmark file."},
    {"COV_FavoritesExported", "Your favorites have been exported to %s."},
    {"COV_FavoritesExportFailed", "Your favorites could not be written to %s."},
    {"COV_NoHtmlEditor", "(None: show the page source)"},
    // The navigation bar: the search panels' column, the trees' root nodes.
    {"NAV_SearchResult", "Search Result"},
    {"NAV_FavoritesRoot", "Favorites"},
    {"NAV_HistoryRoot", "History"},
    // Keyboard and screen-reader reach of the tool bars.
    {"COV_AccMoreButtons", "More Buttons"},
};

// The single shared hash behind every Messages call, returned by reference so that setText and
// reset change what text later returns. Its first call builds it from kBuiltin through the lambda,
// and each later call returns the same object.
QHash<QByteArray, QString> &table() {
  // The immediately invoked lambda runs only when the static is first initialized, which the
  // language guarantees happens once, even if first calls come concurrently.
  static QHash<QByteArray, QString> t = [] {
    // Filled locally and returned, the hash becomes the static's starting value.
    QHash<QByteArray, QString> h;
    // Each literal is decoded as UTF-8; because insert replaces, a key listed twice would keep its
    // later text.
    for (const Builtin &b : kBuiltin)
      h.insert(b.key, QString::fromUtf8(b.text));
    return h;
  }();
  return t;
}
} // namespace

// A key the hash lacks comes back as itself, read as Latin-1, so an unknown name shows instead of
// blank text: text("COV_Nope") gives "COV_Nope". A key set to an empty text returns that empty
// text, because value falls back only when the key is absent.
QString Messages::text(const char *key) {
  return table().value(key, QString::fromLatin1(key));
}

// Replaces or adds the text for key until the next reset. A key kBuiltin lacks can be added too,
// and text then finds it, but keys() still leaves it out. After setText("COV_BtnOk", "D'accord"),
// text("COV_BtnOk") returns "D'accord".
void Messages::setText(const char *key, const QString &text) {
  table().insert(key, text);
}

// Lists only kBuiltin's keys in table order, never keys added by setText: "COV_OpenAllLinks" comes
// first and "COV_AccMoreButtons" last, whatever the hash holds.
QList<QByteArray> Messages::keys() {
  QList<QByteArray> out;
  // std::size works here because the array's bound is known, so the list is sized once.
  out.reserve(std::size(kBuiltin));
  // QByteArray copies each key's bytes, so the returned list holds its own data.
  for (const Builtin &b : kBuiltin)
    out << QByteArray(b.key);
  return out;
}

// Restores the starting state, so text afterwards returns the built-in English again. Calling it
// before any other call first builds the hash through table() and then rebuilds it, with the same
// result.
void Messages::reset() {
  // Clearing first is what removes keys added by setText; inserting alone would only overwrite the
  // built-in ones.
  table().clear();
  for (const Builtin &b : kBuiltin)
    table().insert(b.key, QString::fromUtf8(b.text));
}
