#pragma once

#include <QString>

#include <functional>

class QObject;
class TovWebBrowser;

// The encoding a view's page is read in, and reading it again in another.
namespace PageEncoding {
// Asks the page which encoding it was read in; `done` gets the engine's name
// for it ("windows-1252", "KOI8-R"), or an empty text when the view holds no
// page or the page went away. Not called once `context` is gone.
void readCharset(TovWebBrowser *view, QObject *context,
                 const std::function<void(const QString &)> &done);

// Reads the view's page again in `charset`. Nothing happens without a page
// that can be fetched again (blank views, our own pages).
void readAs(TovWebBrowser *view, const QString &charset);
// Hands the choice back to the engine: the page loads again from its own
// address, read as it was sent.
void readAsSent(TovWebBrowser *view);
} // namespace PageEncoding
