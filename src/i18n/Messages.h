#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Message texts by key ("COV_LoadingDoc", ...). Each key has a built-in
// English text; a language file may replace it at run time.
namespace Messages {
QString text(const char *key);
// Replaces the text of a key (used by the language loader).
void setText(const char *key, const QString &text);
// Every built-in key, in the order a language file's "Consts" section is
// read: the sixty classic messages first, then the texts of later features.
QList<QByteArray> keys();
constexpr int kClassicCount = 60;
// Back to the built-in English texts.
void reset();
} // namespace Messages
