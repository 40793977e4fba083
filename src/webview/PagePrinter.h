#pragma once

#include <QObject>
#include <QPageLayout>

#include <functional>

class QPrinter;
class QWidget;
class TovWebBrowser;

// Page setup, print and print preview of a page through the desktop's
// printing. The page layout chosen in Page Setup holds for every print and
// preview of this run.
class PagePrinter : public QObject {
  Q_OBJECT
public:
  explicit PagePrinter(QObject *parent = nullptr);
  ~PagePrinter() override;

  QPageLayout pageLayout() const { return m_layout; }

  // The page setup dialog; true when the user confirmed a layout.
  bool PageSetup(QWidget *owner);
  // The print dialog, then the page printed on the printer chosen there.
  // `done(ok)` follows when the engine has finished; false when the user
  // cancelled (no call to `done` then) or a print is still running.
  bool Print(TovWebBrowser *view, QWidget *owner, std::function<void(bool ok)> done);
  // The preview dialog, drawn by the engine's own print of the page; it
  // returns when the user closes the dialog (printing from it included).
  void PrintPreview(TovWebBrowser *view, QWidget *owner);
  bool printing() const { return m_printer != nullptr; }

private:
  QPrinter *newPrinter(int dpi) const;

  QPageLayout m_layout;
  bool m_haveLayout = false;
  QPrinter *m_printer = nullptr; // while a print runs
};
