#pragma once

class TovWebBrowser;

// The clipboard commands on a page, for the Edit menu and its keys.
namespace PageEditing {

enum class Command { Cut, Copy, Paste, SelectAll };

// A view has a document to act on once something was loaded into it and its
// page process still runs; before the first navigation and after a crash
// there is nothing to copy, find or show the source of.
bool HasDocument(const TovWebBrowser *view);

// Runs `command` on the page's focused frame, as its own keys would; a view
// without a document is left alone.
void Exec(TovWebBrowser *view, Command command);

} // namespace PageEditing
