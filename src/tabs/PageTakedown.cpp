#include "tabs/PageTakedown.h"

#include "webview/TovWebBrowser.h"

#include <QTimer>
#include <QWidget>

PageTakedown::PageTakedown(QObject *parent) : QObject(parent) {}

PageTakedown::~PageTakedown() {
  for (const QPointer<QWidget> &sheet : std::as_const(m_pending))
    delete sheet.data();
}

void PageTakedown::takeDown(QWidget *sheet, TovWebBrowser *view, bool refuseNavigation) {
  if (!sheet)
    return;
  // Out of the window: nothing looking for the window's views finds it, and
  // the tab manager's destruction does not depend on the order of children.
  sheet->hide();
  sheet->setParent(nullptr);
  const QPointer<QWidget> guard(sheet);
  m_pending << guard;
  // A discarded tab, or one still waiting for its first load, has no
  // document to unload: leading it away would start a page just to end it,
  // for every such tab at once as the window closes.
  const bool leadAway = view && view->HasEngine() && !view->Discarded();
  if (leadAway) {
    // Queued: the view is deleted after its completion event has returned.
    connect(
        view, &TovWebBrowser::documentCompleted, this,
        [this, guard](const QString &url) {
          if (url.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0)
            finish(guard);
        },
        Qt::QueuedConnection);
    view->LeadAwayForClose(refuseNavigation);
  }
  QTimer::singleShot(leadAway ? TimeoutMs : 0, this, [this, guard] { finish(guard); });
}

void PageTakedown::finish(const QPointer<QWidget> &sheet) {
  m_pending.removeIf([](const QPointer<QWidget> &p) { return p.isNull(); });
  if (!sheet || !m_pending.contains(sheet))
    return;
  // A dialog of the page still open has its answer on the stack: the page
  // goes once it has returned (the closing view has closed the dialog).
  const TovWebBrowser *view = sheet->findChild<TovWebBrowser *>();
  if (view && view->InPageDialog()) {
    QTimer::singleShot(50, this, [this, sheet] { finish(sheet); });
    return;
  }
  m_pending.removeOne(sheet);
  delete sheet.data();
  emit pageDeleted();
}
