#pragma once

#include <QWebEnginePage>
#include <QWebEngineView>

// The engine page of one tab, in the shared persistent profile.
class WebPage : public QWebEnginePage {
  Q_OBJECT
public:
  explicit WebPage(QObject *parent);
};

// The engine view of one tab. Kept separate from TovWebBrowser so the engine
// stays an implementation detail of this folder.
class WebView : public QWebEngineView {
  Q_OBJECT
public:
  explicit WebView(QWidget *parent) : QWebEngineView(parent) {}
};
