/*
 * Maps the Edit menu's clipboard commands onto the page's web actions, and leaves a view without a
 * live document alone.
 */
#include "webview/PageEditing.h"

#include "webview/TovWebBrowser.h"
#include "webview/WebPage.h"

namespace PageEditing {

bool HasDocument(const TovWebBrowser *view) {
  return view && !view->LocationURL().isEmpty() && !view->ProcessGone();
}

void Exec(TovWebBrowser *view, Command command) {
  if (!HasDocument(view))
    return;
  // Copy is only the starting value; every enumerator sets its own action in the switch.
  QWebEnginePage::WebAction action = QWebEnginePage::Copy;
  switch (command) {
  case Command::Cut:
    action = QWebEnginePage::Cut;
    break;
  case Command::Copy:
    action = QWebEnginePage::Copy;
    break;
  case Command::Paste:
    action = QWebEnginePage::Paste;
    break;
  case Command::SelectAll:
    action = QWebEnginePage::SelectAll;
    break;
  }
  view->enginePage()->triggerAction(action);
}

} // namespace PageEditing
