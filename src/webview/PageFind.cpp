/*
 * Runs find-in-page on one page at a time, remembering the page searched last so that a search on
 * another page first clears the old highlight.
 */
#include "webview/PageFind.h"

#include "webview/TovWebBrowser.h"
#include "webview/WebPage.h"

#include <QWebEngineFindTextResult>

PageFind::PageFind(QObject *parent) : QObject(parent) {}

void PageFind::Find(TovWebBrowser *view, const QString &text, bool backward, bool matchCase) {
  WebPage *page = view ? view->enginePage() : nullptr;
  if (m_page && m_page != page)
    Clear();
  m_page = page;
  if (!page)
    return;
  QWebEnginePage::FindFlags flags;
  if (backward)
    flags |= QWebEnginePage::FindBackward;
  if (matchCase)
    flags |= QWebEnginePage::FindCaseSensitively;
  // Each search takes a new number and Clear bumps it too, so a late answer from an older search,
  // or one arriving after Clear, is dropped.
  const int request = ++m_request;
  QPointer<PageFind> self(this);
  page->findText(text, flags, [self, request](const QWebEngineFindTextResult &result) {
    if (self && request == self->m_request)
      emit self->found(result.activeMatch(), result.numberOfMatches());
  });
}

void PageFind::Clear() {
  ++m_request;
  if (m_page)
    m_page->findText(QString());
  m_page = nullptr;
}
