#include "folders/HistoryRecorder.h"

#include "folders/HistoryStore.h"
#include "webview/TovWebBrowser.h"

#include <QPointer>
#include <QUrl>

#include <memory>

HistoryRecorder::HistoryRecorder(std::unique_ptr<HistoryStore> store, QObject *parent)
    : QObject(parent), m_store(std::move(store)) {}

HistoryRecorder::~HistoryRecorder() = default;

bool HistoryRecorder::IsRecorded(const QString &url) {
  const QString scheme = QUrl(url).scheme().toLower();
  return scheme == u"http" || scheme == u"https" || scheme == u"ftp" || scheme == u"file";
}

bool HistoryRecorder::IsAddressAsTitle(const QString &title, const QString &url) {
  // Until a page names itself the engine shows its address as the title,
  // with or without the scheme.
  if (title == url)
    return true;
  const int scheme = url.indexOf(QLatin1String("://"));
  return scheme > 0 && title == url.mid(scheme + 3);
}

bool HistoryRecorder::IsSameDocument(const QString &from, const QString &to) {
  // An anchor of the page shown: the page scrolls, nothing is loaded.
  const QUrl a(from);
  const QUrl b(to);
  return b.hasFragment() && !from.isEmpty() &&
         a.adjusted(QUrl::RemoveFragment) == b.adjusted(QUrl::RemoveFragment);
}

void HistoryRecorder::watch(TovWebBrowser *view) {
  if (!view)
    return;
  // The location changes when a navigation of the page itself commits (frames
  // do not move it); the title follows on its own.
  auto shown = std::make_shared<QString>();
  connect(view, &TovWebBrowser::locationChanged, this, [this, shown](const QString &url) {
    const bool sameDocument = IsSameDocument(*shown, url);
    *shown = url;
    if (IsRecorded(url) && !sameDocument) {
      m_store->recordVisit(url);
      emit changed();
    }
  });
  QPointer<TovWebBrowser> v(view);
  connect(view, &TovWebBrowser::titleChanged, this, [this, v](const QString &title) {
    if (!v)
      return;
    const QString url = v->LocationURL();
    if (IsRecorded(url) && !IsAddressAsTitle(title, url)) {
      m_store->setTitle(url, title);
      emit changed();
    }
  });
}
