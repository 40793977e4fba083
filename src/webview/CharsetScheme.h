#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

class QWebEngineProfile;

// Pages read again in a character set the user chose. The engine has no
// switch for a page's encoding, so the page's bytes are fetched once more and
// served under an address of ours with the chosen charset in their content
// type; a <base> put into the page keeps its relative links and images
// pointing where they always did.
//
// Our addresses carry only a random key that this run handed out, never the
// page's address: a web page can neither make one up nor make one show
// another site's address in the address box. Files of this computer are
// served under a scheme of their own that keeps a file's rights (pictures
// beside the file still load); web pages never get those rights.
namespace CharsetScheme {
// Before the engine starts (the scheme must be known to every process).
void registerScheme();
// Serves the addresses to every view of the profile.
void installOn(QWebEngineProfile *profile);

// The address that shows `original` read as `charset`.
QUrl addressFor(const QUrl &original, const QString &charset);
// The page behind one of our addresses; invalid for every other address.
QUrl originalOf(const QUrl &url);
// What the user is shown for `location`: the page's own address for ours,
// `location` itself otherwise.
QString shownAddress(const QString &location);

// `html` with a <base href> to `base` put in, after the opening of its head
// (or of the document, or its doctype), written in `charset` so that even a
// UTF-16 page stays readable. A page that sets its own base is left alone.
QByteArray withBase(const QByteArray &html, const QUrl &base, const QString &charset);
} // namespace CharsetScheme
