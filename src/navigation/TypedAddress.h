#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// What the address box makes of the text it is given. The engine opens whole
// addresses only, so the browser decides itself: words are looked up with
// the search template, everything else is opened as an address, a file or a
// host.
namespace TypedAddress {
// True for a name of the local network, which opens as a host even without
// a dot in it.
using LocalHostTest = std::function<bool(const QString &name)>;

// The names of a hosts file: every name after the address on a line,
// comments dropped, in lower case.
QStringList HostsFileNames(const QByteArray &text);
// "localhost", or a name in /etc/hosts (read at each call: it is small, and
// an edit takes effect at once).
bool IsLocalNetworkHost(const QString &name);

// `text`, its surrounding blanks dropped, becomes:
//  - an address with its scheme as it is ("https://...", "about:blank",
//    "mailto:...");
//  - a file path ("/...", "~" or "~/..." for the home folder, "./" and "../"
//    from the current folder) as its file: address;
//  - a mail address ("user@host") as a mailto: address;
//  - words (text with a blank) and a word whose host part has no dot and is
//    not a local host: the search template with the words put in, encoded;
//    an empty or broken template gives way to the default search;
//  - anything else as a host, with "http://" before it.
// Empty text stays empty.
QString Resolve(const QString &text, const QString &searchTemplate,
                const LocalHostTest &isLocalHost = IsLocalNetworkHost);
} // namespace TypedAddress
