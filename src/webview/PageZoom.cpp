#include "webview/PageZoom.h"

#include "webview/TovWebBrowser.h"
#include "webview/WebPage.h"

namespace PageZoom {

double Factor(const TovWebBrowser *view) {
  return view ? view->enginePage()->zoomFactor() : 1.0;
}

void SetFactor(TovWebBrowser *view, double factor) {
  if (view)
    view->enginePage()->setZoomFactor(factor);
}

} // namespace PageZoom
