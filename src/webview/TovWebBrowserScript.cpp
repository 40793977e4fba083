/*
 * Runs a non-empty script in the page's main world, calling createEngine first.
 */
#include "webview/TovWebBrowser.h"
#include "webview/WebPage.h"

#include <QWebEngineScript>

void TovWebBrowser::ExecScript(const QString &script) {
  if (script.isEmpty())
    return;
  createEngine();
  m_page->runJavaScript(script, QWebEngineScript::MainWorld);
}
