/*
 * Sets the profile's Accept-Language header from a list of languages, or restores the engine's own
 * value, and passes the third-party cookie choice on to PrivacyMonitor.
 */
#include "webview/InternetSettingsEngine.h"

#include "webview/EngineSetup.h"
#include "webview/PrivacyMonitor.h"

#include <QWebEngineProfile>

namespace {
// The engine's own header, taken on the first setAcceptLanguages call before anything overwrites
// it, so an empty list can bring it back.
QString &engineDefault() {
  static QString value;
  return value;
}
} // namespace

namespace InternetSettingsEngine {

QString headerFor(const QStringList &languages) {
  QStringList parts;
  for (int i = 0; i < languages.size(); ++i) {
    // Each later language a little less wanted, never down to nothing.
    const double q = qMax(0.1, 1.0 - 0.1 * i);
    // The first language has no q, which means 1. Rounding to two digits turns 1.0 - 0.3 into
    // "0.7". From the tenth language on, q stays at 0.1.
    parts << (i == 0 ? languages[i]
                     : languages[i] + QStringLiteral(";q=") + QString::number(q, 'g', 2));
  }
  return parts.join(QLatin1Char(','));
}

void setAcceptLanguages(const QStringList &languages) {
  QWebEngineProfile *profile = EngineSetup::profile();
  if (engineDefault().isEmpty())
    engineDefault() = profile->httpAcceptLanguage();
  profile->setHttpAcceptLanguage(languages.isEmpty() ? engineDefault() : headerFor(languages));
}

QString acceptLanguageHeader() {
  return EngineSetup::profile()->httpAcceptLanguage();
}

void setBlockThirdPartyCookies(bool block) {
  PrivacyMonitor::setBlockThirdParty(block);
}

} // namespace InternetSettingsEngine
