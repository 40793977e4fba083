/*
 * Joins the embedded Chromium version and the Qt WebEngine library version into one line, Chromium
 * first.
 */
#include "webview/EngineVersion.h"

#include <QtWebEngineCore/qtwebenginecoreglobal.h>

QString EngineVersionText() {
  return QStringLiteral("Chromium %1 (Qt WebEngine %2)")
      .arg(QString::fromLatin1(qWebEngineChromiumVersion()),
           QString::fromLatin1(qWebEngineVersion()));
}
