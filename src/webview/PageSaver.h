#pragma once

#include "webview/PageDocument.h"

#include <QString>

#include <functional>

class QObject;
class TovWebBrowser;

// Saving a page through the engine, and what the engine knows of the
// document beyond the view's own fields. Every answer comes back once, on
// this thread, and only while `context` lives.
namespace PageSaver {
enum class Format {
  Complete,   // the page and its parts in a folder beside it
  SingleFile, // one web archive (.mht)
  HtmlOnly,   // the page's HTML alone
};

// The page's HTML as the engine holds it now: a page still loading gives
// what has arrived. `done(false, "")` when the view goes, or the engine
// gives no answer within `timeoutMs`.
void FetchHtml(TovWebBrowser *view, QObject *context, int timeoutMs,
               std::function<void(bool ok, const QString &html)> done);

// The engine writes the page to `path` in `format`; `done` follows once the
// engine has finished, with its reason when it failed.
void Save(TovWebBrowser *view, const QString &path, Format format, QObject *context,
          std::function<void(bool ok, const QString &error)> done);

struct Facts {
  QString lastModified; // as the document gives it, "" when unknown
  QString characterSet;
  QString contentType;
};
// What the document says of itself; empty facts when it does not answer in
// `timeoutMs`.
void FetchFacts(TovWebBrowser *view, QObject *context, int timeoutMs,
                std::function<void(const Facts &facts)> done);
} // namespace PageSaver
