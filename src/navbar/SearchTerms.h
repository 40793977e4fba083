#pragma once

#include <QString>
#include <QStringList>

// The words typed into a search panel and what they match. Pure: no files,
// no widgets.
namespace SearchTerms {

// The lower-cased text read as a comma text: terms are separated by commas
// or blanks, and double quotes group a term that holds blanks ("new york").
// Empty terms are dropped.
QStringList Parse(const QString &text);

// Whether every term occurs in `text` (the caller lower-cases it). No terms
// match nothing: an empty search finds nothing rather than everything.
bool MatchesAll(const QString &text, const QStringList &terms);

// The extension whose icon a history result shows: the URL's extension read
// with "/" as a path separator; ".asp" for anything holding ".asp"; ".htm"
// for pages (holding "htm" or "php"), for none, for ".com" and for anything
// longer than 6 characters (a host name, not a file type).
QString HistoryIconExtension(const QString &url);

// A favorite's caption: the file name without its extension.
QString FavoriteTitle(const QString &fileName);

} // namespace SearchTerms
