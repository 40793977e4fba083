#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;
class TovWebBrowser;

// Takes down the pages of closed tabs. The tab has already left the strip;
// its page is led to "about:blank" so its unload handlers run, and the sheet
// (with its panel and view) is deleted once the blank page is shown or after
// a short time, whichever comes first. The window goes on meanwhile, and no
// page is ever deleted inside one of its own events.
class PageTakedown : public QObject {
  Q_OBJECT
public:
  explicit PageTakedown(QObject *parent = nullptr);
  // Whatever is still pending goes at once: no page outlives its tab manager.
  ~PageTakedown() override;

  // `view` lives inside `sheet`. With refuseNavigation the page may navigate
  // nowhere but to the blank page from now on.
  void takeDown(QWidget *sheet, TovWebBrowser *view, bool refuseNavigation);
  int pending() const { return m_pending.size(); }

  // Long enough for ordinary unload handlers, short enough that a page that
  // hangs in one cannot keep its process for long.
  static constexpr int TimeoutMs = 1500;

signals:
  void pageDeleted(); // a closed tab's sheet and view are gone

private:
  void finish(const QPointer<QWidget> &sheet);

  QList<QPointer<QWidget>> m_pending;
};
