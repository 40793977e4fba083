#include "webview/TovWebBrowser.h"
#include "webview/WebPage.h"

#include <QWebEngineScript>

void TovWebBrowser::ExecScript(const QString &script) {
  if (!m_page || script.isEmpty())
    return;
  m_page->runJavaScript(script, QWebEngineScript::MainWorld);
}
