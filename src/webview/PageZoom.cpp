#include "webview/PageZoom.h"

#include "webview/TovWebBrowser.h"
#include "webview/WebPage.h"

namespace PageZoom {

// A tab waiting to be shown keeps the factor until its page is made
// (TovWebBrowser::createEngine): a text size chosen for every tab must not
// wake them all.
double Factor(const TovWebBrowser *view) {
  if (!view)
    return 1.0;
  if (!view->HasEngine())
    return view->property(kPendingFactor).isValid() ? view->property(kPendingFactor).toDouble()
                                                    : 1.0;
  return view->enginePage()->zoomFactor();
}

void SetFactor(TovWebBrowser *view, double factor) {
  if (!view)
    return;
  if (!view->HasEngine())
    view->setProperty(kPendingFactor, factor);
  else
    view->enginePage()->setZoomFactor(factor);
}

} // namespace PageZoom
