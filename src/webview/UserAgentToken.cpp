/*
 * Adds a token to a user-agent string or removes it, and applies either change to the engine
 * profile. The token goes inside the first parenthesised comment, just before its ')'. When there
 * is no such comment, the token gets a comment of its own after the first product. Both forms are
 * recognised when checking for a duplicate and when removing.
 */
#include "webview/UserAgentToken.h"

#include "webview/EngineSetup.h"

#include <QWebEngineProfile>

namespace {
QString inComment(const QString &token) {
  return QStringLiteral("; ") + token + QLatin1Char(')');
}
QString ownComment(const QString &token) {
  return QStringLiteral(" (") + token + QLatin1Char(')');
}
} // namespace

QString UserAgentToken::WithToken(const QString &userAgent, const QString &token) {
  if (token.isEmpty() || userAgent.contains(inComment(token)) ||
      userAgent.contains(ownComment(token)))
    return userAgent;
  const int open = userAgent.indexOf(QLatin1Char('('));
  const int close = open < 0 ? -1 : userAgent.indexOf(QLatin1Char(')'), open);
  QString out = userAgent;
  // Example: "A/1 (X11) B" with token T gives "A/1 (X11; T) B".
  if (close > open)
    return out.insert(close, QStringLiteral("; ") + token);
  // With no comment, "A/1 B" gives "A/1 (T) B"; with no space at all, the comment goes at the end.
  const int firstProductEnd = userAgent.indexOf(QLatin1Char(' '));
  return out.insert(firstProductEnd < 0 ? out.size() : firstProductEnd, ownComment(token));
}

QString UserAgentToken::WithoutToken(const QString &userAgent, const QString &token) {
  if (token.isEmpty())
    return userAgent;
  QString out = userAgent;
  int at = out.indexOf(inComment(token));
  if (at >= 0)
    return out.remove(at, inComment(token).size() - 1); // the ')' stays
  at = out.indexOf(ownComment(token));
  if (at >= 0)
    out.remove(at, ownComment(token).size());
  return out;
}

void UserAgentToken::AddUserAgentToken(const QString &token) {
  QWebEngineProfile *profile = EngineSetup::profile();
  profile->setHttpUserAgent(WithToken(profile->httpUserAgent(), token));
}

QString UserAgentToken::CurrentUserAgent() {
  return EngineSetup::profile()->httpUserAgent();
}

void UserAgentToken::RemoveUserAgentToken(const QString &token) {
  QWebEngineProfile *profile = EngineSetup::profile();
  profile->setHttpUserAgent(WithoutToken(profile->httpUserAgent(), token));
}
