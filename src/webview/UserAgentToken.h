#pragma once

#include <QString>

// The program's token in the user-agent string every page sees. It joins the
// platform comment of the product string, where system-wide user-agent
// additions have always gone:
//   "Mozilla/5.0 (X11; Linux x86_64; Kovra Browser 1.0.5) AppleWebKit/..."
namespace UserAgentToken {
// `userAgent` with the token added (once) / taken out again. A string without
// a comment gets one of its own after the first product.
QString WithToken(const QString &userAgent, const QString &token);
QString WithoutToken(const QString &userAgent, const QString &token);

// The same on the engine profile: the next requests and pages carry it.
void AddUserAgentToken(const QString &token);
void RemoveUserAgentToken(const QString &token);
QString CurrentUserAgent(); // what the next request will send
} // namespace UserAgentToken
