#include "webview/WebPage.h"

#include "webview/EngineSetup.h"

WebPage::WebPage(QObject *parent) : QWebEnginePage(EngineSetup::profile(), parent) {}
