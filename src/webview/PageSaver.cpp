#include "webview/PageSaver.h"

#include "webview/TovWebBrowser.h"
#include "webview/WebPage.h"

#include <QPointer>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>

#include <memory>

namespace {
// A reply that may come from the engine, from a timer or not at all, and
// must reach its caller exactly once.
template <class... Args> class Once {
public:
  explicit Once(std::function<void(Args...)> done) : m_done(std::move(done)) {}
  void operator()(Args... args) {
    if (!m_done)
      return;
    auto done = std::move(m_done);
    m_done = nullptr;
    done(args...);
  }

private:
  std::function<void(Args...)> m_done;
};

// An engine save that never starts (the engine refused the page) must not
// leave its listener waiting for the next save of the same page.
constexpr int SaveStartMs = 30000;

QWebEngineDownloadRequest::SavePageFormat engineFormat(PageSaver::Format f) {
  switch (f) {
  case PageSaver::Format::Complete:
    return QWebEngineDownloadRequest::CompleteHtmlSaveFormat;
  case PageSaver::Format::SingleFile:
    return QWebEngineDownloadRequest::MimeHtmlSaveFormat;
  case PageSaver::Format::HtmlOnly:
    break;
  }
  return QWebEngineDownloadRequest::SingleHtmlSaveFormat;
}
} // namespace

void PageSaver::FetchHtml(TovWebBrowser *view, QObject *context, int timeoutMs,
                          std::function<void(bool, const QString &)> done) {
  auto reply = std::make_shared<Once<bool, const QString &>>(std::move(done));
  if (!HasDocument(view)) {
    QTimer::singleShot(0, context, [reply] { (*reply)(false, QString()); });
    return;
  }
  QPointer<QObject> guard(context);
  QPointer<TovWebBrowser> alive(view);
  view->enginePage()->toHtml([reply, guard, alive](const QString &html) {
    if (guard)
      (*reply)(bool(alive), alive ? html : QString());
  });
  QTimer::singleShot(timeoutMs, context, [reply] { (*reply)(false, QString()); });
}

void PageSaver::Save(TovWebBrowser *view, const QString &path, Format format, QObject *context,
                     std::function<void(bool, const QString &)> done) {
  auto reply = std::make_shared<Once<bool, const QString &>>(std::move(done));
  WebPage *page = view ? view->enginePage() : nullptr;
  if (!page) {
    QTimer::singleShot(0, context, [reply] { (*reply)(false, QString()); });
    return;
  }
  // The engine hands its save back as a download of the profile; the
  // download list leaves those alone, this listener takes this page's one.
  auto listener = std::make_shared<QMetaObject::Connection>();
  *listener = QObject::connect(
      page->profile(), &QWebEngineProfile::downloadRequested, context,
      [reply, listener, page, context](QWebEngineDownloadRequest *r) {
        if (!r->isSavePageDownload() || r->page() != page)
          return;
        QObject::disconnect(*listener);
        if (r->state() == QWebEngineDownloadRequest::DownloadRequested)
          r->accept();
        const auto report = [reply, r] {
          if (!r->isFinished())
            return;
          const bool ok = r->state() == QWebEngineDownloadRequest::DownloadCompleted;
          (*reply)(ok, ok ? QString() : r->interruptReasonString());
        };
        QObject::connect(r, &QWebEngineDownloadRequest::isFinishedChanged, context, report);
        report();
      });
  page->save(path, engineFormat(format));
  QTimer::singleShot(SaveStartMs, context, [reply, listener] {
    if (QObject::disconnect(*listener))
      (*reply)(false, QString());
  });
}

void PageSaver::FetchFacts(TovWebBrowser *view, QObject *context, int timeoutMs,
                           std::function<void(const Facts &)> done) {
  auto reply = std::make_shared<Once<const Facts &>>(std::move(done));
  QTimer::singleShot(HasDocument(view) ? timeoutMs : 0, context, [reply] { (*reply)(Facts{}); });
  if (!HasDocument(view))
    return;
  QPointer<QObject> guard(context);
  // Our own world: the page's scripts cannot answer for the document.
  view->enginePage()->runJavaScript(
      QStringLiteral("[document.lastModified, document.characterSet, document.contentType]"),
      QWebEngineScript::ApplicationWorld, [reply, guard](const QVariant &result) {
        if (!guard)
          return;
        const QVariantList list = result.toList();
        (*reply)(
            Facts{list.value(0).toString(), list.value(1).toString(), list.value(2).toString()});
      });
}
