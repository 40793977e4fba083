#pragma once

#include <QString>

// True when the text is an address by its syntax alone: a scheme followed by
// what that scheme needs ("http://host...", "file:///...", "about:blank").
// Used to decide whether clipboard text may be opened.
bool IsValidURL(const QString &text);
