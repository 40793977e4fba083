#pragma once

#include <QString>

// Message texts by key ("COV_LoadingDoc", ...). Each key has a built-in
// English text; a language file may replace it at run time.
namespace Messages {
QString text(const char *key);
// Replaces the text of a key (used by the language loader).
void setText(const char *key, const QString &text);
// Back to the built-in English texts.
void reset();
} // namespace Messages
