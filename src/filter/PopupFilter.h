#pragma once

#include "filter/PopupFilterList.h"
#include "webview/RecordedInput.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>

class QAction;
class QWidget;
class TabManager;
class TovWebBrowser;
struct TovOptions;

// The popup filter: decides on the windows pages ask for and on the first
// address of fresh tabs, and counts each window it blocks in PopupsBlocked.
//  - A page whose tab is closing opens nothing (PopupFilter_DisPopWhenClose;
//    at shutdown always).
//  - The smart filter (SmartPopupFilter_Enable) refuses a new window unless
//    the user has just clicked or pressed Enter in the page of the active tab.
//  - The list test (PopupFilter_Enable) closes a fresh tab whose first
//    address matches the popup filter list.
// Windows it lets through become tabs beside their opener. Knows the tab
// manager and the views, never the main window: its dialogs come through
// the hooks.
class PopupFilter : public QObject {
  Q_OBJECT
public:
  struct Hooks {
    // Asks whether to block; true for Yes. `dontAsk` receives the state of
    // the "Don't ask me again" box. Unset: blocks without asking.
    std::function<bool(QWidget *owner, const QString &question, bool &dontAsk)> confirmBlock;
    // Lets the user edit the address about to be added; true for OK. Unset:
    // nothing is added.
    std::function<bool(QWidget *owner, QString &address)> editEntry;
    // Whether a tab opened for a page takes the page's download options
    // (actOptions_Down_UseCurDLOption).
    std::function<bool()> inheritDownloadOptions;
    // The security zone of the page asking (TovSecurity::Zone): a restricted
    // page opens no window the user did not ask for, whatever the filter's
    // settings; a trusted one opens every window it asks for. Unset: all
    // pages are of the Internet zone.
    std::function<int(TovWebBrowser *view)> zoneOf;
  };

  // The actions are children of `window`, where the language files find them
  // by name; the dialogs open over it.
  PopupFilter(TabManager &tabs, TovOptions &options, QWidget *window, Hooks hooks = {});

  Hooks &hooks() { return m_hooks; }

  QAction *actTools_AddToFilter = nullptr;         // F8
  QAction *actTools_OrganizePopupFilter = nullptr; // hidden until a handler is set
  // What Organize opens (the options dialog at its popup filter page).
  void setOrganizeHandler(std::function<void()> organize);

  // [PopupFilterList] of Browser.ini; a missing section is written with the
  // default patterns first. False when the file could not be written.
  bool LoadPopupFilterList();
  bool SavePopupFilterList();
  bool MatchesPopupFilter(const QString &url) const { return m_list.Matches(url); }
  PopupFilterList &list() { return m_list; }

  // The list test before a navigation of `view` sends its request: true
  // cancels it. A blocked address is never requested and its tab closes
  // after the current event; while the user is asked whether to close it,
  // the navigation waits and starts again only after a No.
  bool PopupListTest(TovWebBrowser *view, const QString &url);
  // The Add to Popup Filter command: the active page's address, as the user
  // edits it, joins the list and the tab closes.
  void AddToFilter();
  // From now on every new window is refused and counted: the program is
  // going down.
  void RefuseAllNewWindows() { m_refuseAll = true; }

  // The smart filter's reading of a view's recorded input: the user has just
  // released the left or right mouse button, or pressed Enter.
  static bool UserJustAsked(const RecordedInput &input);

private:
  void wire(TovWebBrowser *view);
  void NewWindow2(TovWebBrowser *view, const QString &url);
  bool refusedBySmartFilter(const TovWebBrowser *view) const;
  TovWebBrowser *openBeside(TovWebBrowser *opener, const QString &url, bool adopt);
  bool askLater(const QString &address, std::function<void(bool yes)> answered);
  void blocked();

  TabManager &m_tabs;
  TovOptions &m_options;
  QPointer<QWidget> m_window;
  Hooks m_hooks;
  PopupFilterList m_list;
  // Views that have shown a page other than the blank one: no longer fresh,
  // so the list test leaves them alone.
  QSet<const QObject *> m_shown;
  bool m_questionOpen = false;
  bool m_refuseAll = false;
};
