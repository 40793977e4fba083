/*
 * Carries out the File menu's page commands: save as, quick save, save all, page setup, print,
 * print preview and properties. Each acts on the active tab's document, except Save All, which
 * acts on every tab that has one. Save As goes through PageSaver directly, while Quick Save and
 * Save All run a PageSaveJob on the one-thread writer pool and delete the job once it has
 * finished. Saved pages are reported through pagesSaved with their count and folder, and failures
 * open an information box. Only while the File menu is open are the actions enabled by document;
 * once it closes, all are enabled again and the handlers check for a document themselves.
 */
#include "app/PageFileCommands.h"

#include "app/AskBox.h"
#include "app/PageSaveJob.h"
#include "app/PageSaveNames.h"
#include "app/TFrmPageProperties.h"
#include "chrome/TovStatusBar.h"
#include "folders/InternetShortcut.h"
#include "i18n/Messages.h"
#include "settings/TovOptions.h"
#include "system/TovSecurity.h"
#include "tabs/TabManager.h"
#include "webview/PageDocument.h"
#include "webview/PagePrinter.h"
#include "webview/PageSaver.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>

namespace {
// The engine's answers for the properties dialog.
constexpr int PropertiesAnswerMs = 5000;

// Compared against selectedNameFilter below, so they must be exactly the strings given to
// setNameFilters.
const QString kComplete = QStringLiteral("Web Page, complete (*.htm *.html)");
const QString kArchive = QStringLiteral("Web Archive, single file (*.mht)");
const QString kHtmlOnly = QStringLiteral("Web Page, HTML only (*.htm *.html)");

// An empty path counts as no folder, so callers fall back to a default.
bool isFolder(const QString &path) {
  return !path.isEmpty() && QFileInfo(path).isDir();
}
} // namespace

PageFileCommands::PageFileCommands(TabManager &tabs, TovOptions &options, TovStatusBar *statusBar,
                                   QWidget *window)
    : QObject(window), m_tabs(tabs), m_options(options), m_statusBar(statusBar), m_window(window),
      m_printer(new PagePrinter(this)) {
  setObjectName(QStringLiteral("PageFileCommands"));
  // A single writer thread, so the jobs' file writes run one after another.
  m_writer.setMaxThreadCount(1);
  // Unlike a bare QAction, each action made here is a child of the window and is already connected
  // to its handler.
  const auto make = [this](const char *name, const QString &caption, const QKeySequence &key,
                           void (PageFileCommands::*slot)()) {
    auto *a = new QAction(caption, m_window);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(key);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  actFile_SaveAs = make("actFile_SaveAs", QStringLiteral("Save &As..."),
                        QKeySequence(Qt::CTRL | Qt::Key_S), &PageFileCommands::SaveAs);
  actFile_SaveAll = make("actFile_SaveAll", QStringLiteral("Save All Pages(Html Only)..."), {},
                         &PageFileCommands::SaveAll);
  actFile_QuickSave = make("actFile_QuickSave", QStringLiteral("&Quick Save(Html Only)"),
                           QKeySequence(Qt::Key_F7), &PageFileCommands::QuickSave);
  actFile_SetQuickSavePath =
      make("actFile_SetQuickSavePath", QStringLiteral("Select Quick Save Path..."), {},
           &PageFileCommands::SetQuickSavePath);
  actFile_PageSetup =
      make("actFile_PageSetup", QStringLiteral("Page Set&up..."), {}, &PageFileCommands::PageSetup);
  actFile_Print = make("actFile_Print", QStringLiteral("&Print..."), {}, &PageFileCommands::Print);
  actFile_PrintPreview = make("actFile_PrintPreview", QStringLiteral("Print Pre&view..."), {},
                              &PageFileCommands::PrintPreview);
  actFile_Properties =
      make("actFile_Properties", QStringLiteral("P&roperties"), {}, &PageFileCommands::Properties);
}

PageFileCommands::~PageFileCommands() {
  // Running jobs wait for the writer, which goes with this object.
  m_writer.waitForDone();
  // Jobs still held here (not yet deleted after finishing) are deleted only after the writer has
  // no more work for them.
  qDeleteAll(findChildren<PageSaveJob *>(Qt::FindDirectChildrenOnly));
}

void PageFileCommands::followMenu(QMenu *menu) {
  connect(menu, &QMenu::aboutToShow, this, &PageFileCommands::UpdateFileMenu);
  connect(menu, &QMenu::aboutToHide, this, &PageFileCommands::enableAll);
}

void PageFileCommands::UpdateFileMenu() {
  const bool document = currentDocument() != nullptr;
  bool anyDocument = false;
  for (const TWBList *page : m_tabs.PageList())
    anyDocument = anyDocument || HasDocument(page->WebView);
  for (QAction *a :
       {actFile_SaveAs, actFile_QuickSave, actFile_PageSetup, actFile_Print, actFile_Properties})
    a->setEnabled(document);
  // Every engine we run on previews what it prints.
  actFile_PrintPreview->setEnabled(document);
  // Save All needs a document in any tab, not just the active one.
  actFile_SaveAll->setEnabled(anyDocument);
}

void PageFileCommands::enableAll() {
  // Re-enabled as the menu closes, so the shortcuts (Ctrl+S, F7) keep working; each handler
  // returns when there is no document.
  for (QAction *a : {actFile_SaveAs, actFile_QuickSave, actFile_SaveAll, actFile_PageSetup,
                     actFile_Print, actFile_PrintPreview, actFile_Properties})
    a->setEnabled(true);
}

TovWebBrowser *PageFileCommands::currentDocument() const {
  TovWebBrowser *view = m_tabs.CurrentView();
  return HasDocument(view) ? view : nullptr;
}

void PageFileCommands::inform(const QString &text) {
  // Modal and on the window, with the text's line breaks normalized first.
  QMessageBox box(QMessageBox::Information, QStringLiteral("Kovra Browser"),
                  AskBoxDialog::NormalizeLineBreaks(text), QMessageBox::Ok, m_window);
  box.exec();
}

void PageFileCommands::SaveAs() {
  TovWebBrowser *view = currentDocument();
  if (!view)
    return;
  QString folder = m_saveAsFolder;
  // The folder of the last accepted Save As, while it still exists; otherwise the documents
  // folder.
  if (!isFolder(folder))
    folder = PageSaveNames::DocumentsFolder();
  // SaveTarget gives a whole path; only its file name is used, to preselect in the dialog.
  const QString name = QFileInfo(PageSaveNames::SaveTarget(folder, view->Title())).fileName();
  QFileDialog dialog(m_window, Messages::text("KOV_SaveWebPage"), folder);
  dialog.setObjectName(QStringLiteral("dlgSaveAs"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters({kComplete, kArchive, kHtmlOnly});
  dialog.setDefaultSuffix(QStringLiteral("htm"));
  // Keeps the default suffix matching the chosen type: picking Web Archive and typing page gives
  // page.mht.
  connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
    dialog.setDefaultSuffix(filter == kArchive ? QStringLiteral("mht") : QStringLiteral("htm"));
  });
  dialog.selectFile(name);
  // The tab may close while the modal dialog is up; then nothing is saved.
  QPointer<TovWebBrowser> alive(view);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty() || !alive)
    return;
  const QString path = dialog.selectedFiles().constFirst();
  const QString filter = dialog.selectedNameFilter();
  // Remembered only once a file has been accepted.
  m_saveAsFolder = QFileInfo(path).absolutePath();
  // Any filter other than the archive or HTML-only string, including none matching, saves the
  // complete page.
  const PageSaver::Format format = filter == kArchive    ? PageSaver::Format::SingleFile
                                   : filter == kHtmlOnly ? PageSaver::Format::HtmlOnly
                                                         : PageSaver::Format::Complete;
  // The result arrives later through the callback; success reports one page saved in the file's
  // folder.
  PageSaver::Save(view, path, format, this, [this, path](bool ok, const QString &error) {
    if (ok) {
      emit pagesSaved(1, QFileInfo(path).absolutePath());
      return;
    }
    inform(Messages::text("KOV_PageNotSaved").arg(path) +
           (error.isEmpty() ? QString() : QStringLiteral("\n") + error));
  });
}

PageSaveJob *PageFileCommands::startJob(const QList<TovWebBrowser *> &views, const QString &folder,
                                        bool quickSave) {
  // Quick Save and Save All differ here only in how the jobs name their files.
  auto *job = new PageSaveJob(views, folder,
                              quickSave ? &PageSaveNames::QuickSaveNameSource
                                        : &PageSaveNames::SaveAllNameSource,
                              &m_writer, this);
  // deleteLater waits for the event loop, so handlers connected to finished after this still see a
  // live job.
  connect(job, &PageSaveJob::finished, job, &QObject::deleteLater);
  return job;
}

void PageFileCommands::QuickSave() {
  TovWebBrowser *view = currentDocument();
  if (!view)
    return;
  // Without a usable quick save folder, nothing is saved and a message says so.
  if (!PageSaveNames::ResolveQuickSaveFolder(m_options.QuickSavePath)) {
    inform(Messages::text("COV_QuickSavePathError"));
    return;
  }
  PageSaveJob *job = startJob({view}, m_options.QuickSavePath, true);
  connect(job, &PageSaveJob::finished, this, [this, job](const PageSaveJob::Result &r) {
    // One page saved is success; with neither saved nor failed, nothing is shown.
    if (r.saved == 1) {
      emit pagesSaved(1, job->folder());
      // The confirmation appears only if the setting asks for it and the saved file is there.
      if (m_options.ConfirmAfterQuickSave && QFileInfo::exists(r.paths.constFirst()))
        inform(Messages::text("COV_QuickSaveMsg") + QLatin1Char('\r') + r.paths.constFirst());
    } else if (r.failed > 0) {
      inform(Messages::text("KOV_PageNotSaved").arg(job->folder()) + QStringLiteral("\n") +
             r.error);
    }
  });
  job->start();
}

void PageFileCommands::SetQuickSavePath() {
  // With no valid folder, the dialog opens at its own default place.
  const QString start = isFolder(m_options.QuickSavePath) ? m_options.QuickSavePath : QString();
  const QString chosen = QFileDialog::getExistingDirectory(
      m_window,
      Messages::text("COV_PleaseSelQuickSavePath") + QLatin1Char(' ') + m_options.QuickSavePath,
      start, QFileDialog::ShowDirsOnly);
  // A cancelled dialog returns an empty path, which leaves the old setting as it was.
  if (isFolder(chosen))
    m_options.QuickSavePath = chosen;
}

void PageFileCommands::SaveAll() {
  const QString start = isFolder(m_options.LastSaveAllPath) ? m_options.LastSaveAllPath : QString();
  const QString folder = QFileDialog::getExistingDirectory(
      m_window, Messages::text("COV_PleaseSelSaveAllDir"), start, QFileDialog::ShowDirsOnly);
  if (!isFolder(folder))
    return;
  // Remembered before saving, so the next Save All starts here even if pages fail.
  m_options.LastSaveAllPath = folder;
  QList<TovWebBrowser *> views;
  for (const TWBList *page : m_tabs.PageList())
    if (HasDocument(page->WebView))
      views << page->WebView;
  PageSaveJob *job = startJob(views, folder, false);
  // Fixed at the start, so the status reads done of total, for example 3 of 10.
  const int total = int(views.size());
  connect(job, &PageSaveJob::progressed, this, [this, total](int done) {
    m_statusBar->setStatusText(Messages::text("KOV_SavingPages").arg(done).arg(total));
  });
  connect(job, &PageSaveJob::finished, this, [this, folder](const PageSaveJob::Result &r) {
    // The final status reports the count saved, even when some failed.
    m_statusBar->setStatusText(Messages::text("KOV_SavedPages").arg(r.saved).arg(folder));
    emit pagesSaved(r.saved, folder);
    if (r.failed > 0)
      inform(Messages::text("KOV_PagesNotSaved").arg(r.failed).arg(folder) + QStringLiteral("\n") +
             r.error);
  });
  job->start();
}

void PageFileCommands::PageSetup() {
  // Needs a document, though page setup itself only uses the window.
  if (currentDocument())
    m_printer->PageSetup(m_window);
}

void PageFileCommands::Print() {
  TovWebBrowser *view = currentDocument();
  if (!view)
    return;
  // Printing reports back through the callback; only a failure is shown.
  m_printer->Print(view, m_window, [this](bool ok) {
    if (!ok)
      inform(Messages::text("KOV_PageNotPrinted"));
  });
}

void PageFileCommands::PrintPreview() {
  if (TovWebBrowser *view = currentDocument())
    m_printer->PrintPreview(view, m_window);
}

void PageFileCommands::Properties() {
  TovWebBrowser *view = currentDocument();
  if (!view)
    return;
  TovSecurity zones;
  // The title, address, lock state and security zone are taken before the dialog opens.
  TFrmPageProperties::Page page{view->Title(), view->LocationURL(), view->SecureLockState(),
                                zones.MapUrlToZone(view->LocationURL())};
  TFrmPageProperties dialog(page, m_window);
  // The size is the fetched HTML's length in UTF-8 bytes, or -1 when the fetch reports failure;
  // each fetch waits up to PropertiesAnswerMs.
  PageSaver::FetchHtml(view, &dialog, PropertiesAnswerMs, [&dialog](bool ok, const QString &html) {
    dialog.setSize(ok ? html.toUtf8().size() : -1);
  });
  PageSaver::FetchFacts(view, &dialog, PropertiesAnswerMs, [&dialog](const PageSaver::Facts &f) {
    dialog.setModified(f.lastModified);
  });
  // Both fetches are started before exec(), so their answers can fill in the dialog while it is
  // shown.
  dialog.exec();
}
