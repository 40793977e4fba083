#pragma once

#include <QString>
#include <QUrl>

class QWebEngineProfile;

// Pages of our own, served by the browser under the "kovra:" scheme. Web
// pages can neither load nor navigate to them; only the browser opens them.
//
// kovra:offline?url=<address> says that <address> was not opened because the
// browser works offline, and offers a button that goes online and opens it.
// The button is a link to kovra:go-online?url=<address>, which no server
// ever sees: the page of the view acts on it (WebPage), and only when the
// link was followed from the offline page itself.
namespace InternalPages {
// Before the engine starts (the scheme must be known to every process).
void registerScheme();
// Serves the pages to every view of the profile.
void installOn(QWebEngineProfile *profile);

QUrl offlinePageUrl(const QUrl &refused);
bool isOfflinePage(const QUrl &url);
// The link of the offline page's button, and the address it opens.
bool isGoOnlineLink(const QUrl &url);
QUrl addressOf(const QUrl &internalUrl);

// The offline page's texts, in the user's language: the title, the message
// (%1 is the refused address) and the button.
void setOfflineTexts(const QString &title, const QString &message, const QString &button);
} // namespace InternalPages
