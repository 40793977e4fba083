#pragma once

#include "webview/PageDocument.h"

class TovWebBrowser;

// The clipboard commands on a page, for the Edit menu and its keys.
namespace PageEditing {

enum class Command { Cut, Copy, Paste, SelectAll };

// Runs `command` on the page's focused frame, as its own keys would; a view
// without a document is left alone.
void Exec(TovWebBrowser *view, Command command);

} // namespace PageEditing
