#include "webview/PagePrinter.h"

#include "webview/TovWebBrowser.h"
#include "webview/WebPage.h"

#include <QEventLoop>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>

#include <memory>

namespace {
// The engine draws each page as an image at the printer's resolution: 300
// dots an inch keeps print sharp, the preview only needs to be read on
// screen, and each page of it is drawn on this thread.
constexpr int PrintDpi = 300;
constexpr int PreviewDpi = 96;
// A preview page the engine never finishes drawing must not keep the
// preview dialog waiting for ever.
constexpr int PreviewDrawMs = 60000;
} // namespace

PagePrinter::PagePrinter(QObject *parent) : QObject(parent) {}

PagePrinter::~PagePrinter() = default;

QPrinter *PagePrinter::newPrinter(int dpi) const {
  auto *printer = new QPrinter(QPrinter::HighResolution);
  printer->setResolution(dpi);
  if (m_haveLayout)
    printer->setPageLayout(m_layout);
  return printer;
}

bool PagePrinter::PageSetup(QWidget *owner) {
  std::unique_ptr<QPrinter> printer(newPrinter(PrintDpi));
  QPageSetupDialog dialog(printer.get(), owner);
  if (dialog.exec() != QDialog::Accepted)
    return false;
  m_layout = printer->pageLayout();
  m_haveLayout = true;
  return true;
}

bool PagePrinter::Print(TovWebBrowser *view, QWidget *owner, std::function<void(bool)> done) {
  if (!view || m_printer)
    return false;
  std::unique_ptr<QPrinter> printer(newPrinter(PrintDpi));
  QPointer<TovWebBrowser> alive(view);
  {
    QPrintDialog dialog(printer.get(), owner);
    if (dialog.exec() != QDialog::Accepted || !alive)
      return false;
  }
  m_printer = printer.release();
  WebView *engine = view->engineView();
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = connect(engine, &QWebEngineView::printFinished, this,
                        [this, connection, done = std::move(done)](bool ok) {
                          disconnect(*connection);
                          delete m_printer;
                          m_printer = nullptr;
                          if (done)
                            done(ok);
                        });
  // A tab closed mid-print takes its engine view along, and the engine's
  // answer with it. The engine's printing thread may still be drawing on the
  // printer, so it is left alone for the rest of the run.
  connect(engine, &QObject::destroyed, this, [this, connection] {
    if (disconnect(*connection))
      m_printer = nullptr;
  });
  engine->print(m_printer);
  return true;
}

void PagePrinter::PrintPreview(TovWebBrowser *view, QWidget *owner) {
  if (!view || m_printer)
    return;
  std::unique_ptr<QPrinter> printer(newPrinter(PreviewDpi));
  QPointer<WebView> engine(view->engineView());
  QPrintPreviewDialog dialog(printer.get(), owner);
  // The preview draws synchronously; the engine prints asynchronously, so
  // each drawing waits here for the engine's answer.
  connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [engine](QPrinter *target) {
    if (!engine)
      return;
    QEventLoop loop;
    connect(engine, &QWebEngineView::printFinished, &loop, &QEventLoop::quit);
    connect(engine, &QObject::destroyed, &loop, &QEventLoop::quit);
    QTimer::singleShot(PreviewDrawMs, &loop, &QEventLoop::quit);
    engine->print(target);
    loop.exec();
  });
  dialog.exec();
  // A layout changed in the preview's own page setup stays for the run.
  m_layout = printer->pageLayout();
  m_haveLayout = true;
}
