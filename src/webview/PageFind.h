#pragma once

#include <QObject>
#include <QPointer>

class TovWebBrowser;
class WebPage;

// Finding text on one page at a time: the matches are highlighted, the
// active one scrolled into view, and their count reported.
class PageFind : public QObject {
  Q_OBJECT
public:
  explicit PageFind(QObject *parent = nullptr);

  // Searching the same text again moves to the next (or, backward, the
  // previous) match; a new text or case rule starts over. A search on
  // another page first clears the highlight of the last one.
  void Find(TovWebBrowser *view, const QString &text, bool backward, bool matchCase);
  // Removes the highlight from the page searched last.
  void Clear();

signals:
  // The answer to the latest search only: `active` counts from 1, and both
  // are 0 when nothing matched.
  void found(int active, int count);

private:
  QPointer<WebPage> m_page;
  int m_request = 0; // answers to older searches are dropped
};
