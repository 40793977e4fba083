/*
 * Runs a script in the page a TovWebBrowser shows and waits for the answer through WaitUntil,
 * sharing the result with the callback through a shared pointer.
 */
#include "PageScript.h"

#include "Wait.h"
#include "webview/TovWebBrowser.h"

#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

std::optional<QVariant> RunInPage(TovWebBrowser &view, const QString &script, int ms) {
  // The QPointer turns null if the engine view is destroyed during the wait, which ends the wait
  // early.
  const QPointer<QWebEngineView> engine = view.findChild<QWebEngineView *>();
  if (!engine)
    return {};
  // Shared with the callback, which may come after a timed-out wait.
  struct Answer {
    bool done = false;
    QVariant value;
  };
  auto answer = std::make_shared<Answer>();
  engine->page()->runJavaScript(script, [answer](const QVariant &value) {
    answer->value = value;
    answer->done = true;
  });
  // Checking done again turns both a timeout and a vanished engine into an empty result. Once the
  // callback has run, its value is returned, even if invalid.
  if (!WaitUntil([&] { return answer->done || !engine; }, ms) || !answer->done)
    return std::nullopt;
  return answer->value;
}
