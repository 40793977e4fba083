/*
 * Provides the URL List submenu and its four actions: importing a list file into tabs, exporting
 * the open tabs' addresses, and adding or removing the current page's address in a list file. Each
 * command asks for a file through chooseFile, reads or writes it with UrlListFile, and shows a
 * warning when writing fails. The actions and the submenu belong to the window, and this object is
 * a child of the window as well.
 */
#include "folders/UrlListCommands.h"

#include "folders/UrlListFile.h"
#include "i18n/Messages.h"
#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QWidget>

namespace {
// A dialog title from a menu caption: no accelerator marks, no trailing dots.
QString dialogTitle(const QAction *action) {
  QString title = action->text();
  // For example, "&Import URL List..." becomes "Import URL List".
  title.remove(QLatin1Char('&'));
  while (title.endsWith(QLatin1Char('.')))
    title.chop(1);
  return title;
}
} // namespace

UrlListCommands::UrlListCommands(TabManager &tabs, QWidget *window)
    : QObject(window), m_tabs(tabs), m_window(window) {
  // Creates an action owned by the window; a null run leaves it unconnected.
  const auto make = [this, window](const char *name, const QString &caption,
                                   void (UrlListCommands::*run)()) {
    auto *a = new QAction(caption, window);
    a->setObjectName(QString::fromLatin1(name));
    if (run)
      connect(a, &QAction::triggered, this, run);
    return a;
  };
  actFile_URLList_Import = make("actFile_URLList_Import", QStringLiteral("&Import URL List..."),
                                &UrlListCommands::Import);
  actFile_URLList_Export = make("actFile_URLList_Export", QStringLiteral("&Export URL List..."),
                                &UrlListCommands::Export);
  actFile_URLList_AddTo =
      make("actFile_URLList_AddTo", QStringLiteral("A&dd to URL List..."), &UrlListCommands::AddTo);
  actFile_URLList_DelFrom =
      make("actFile_URLList_DelFrom", QStringLiteral("&Remove From URL List..."),
           &UrlListCommands::DelFrom);

  m_fileMenu = new QMenu(QStringLiteral("URL List"), window);
  m_fileMenu->setObjectName(QStringLiteral("pmiFile_URLList"));
  m_fileMenu->addAction(actFile_URLList_Import);
  m_fileMenu->addAction(actFile_URLList_Export);
  m_fileMenu->addSeparator();
  m_fileMenu->addAction(actFile_URLList_AddTo);
  m_fileMenu->addAction(actFile_URLList_DelFrom);
  // actFile_URLList is the submenu's own action, so placing it in any menu shows this submenu.
  actFile_URLList = m_fileMenu->menuAction();
  actFile_URLList->setObjectName(QStringLiteral("actFile_URLList"));
}

QString UrlListCommands::chooseFile(const QAction *action, QFileDialog::AcceptMode mode,
                                    QFileDialog::FileMode fileMode) {
  QFileDialog dialog(m_window, dialogTitle(action));
  dialog.setObjectName(QStringLiteral("dlgURLList"));
  dialog.setAcceptMode(mode);
  dialog.setFileMode(fileMode);
  dialog.setNameFilters(
      {QStringLiteral("URL List Files (*.txt)"), QStringLiteral("All Files (*)")});
  // In save mode a typed name without an extension gets .txt, e.g. links becomes links.txt.
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  dialog.setSizeGripEnabled(true);
  // Cancel, or an accept with no file, gives an empty string, which every caller takes as a reason
  // to stop.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return {};
  return dialog.selectedFiles().constFirst();
}

void UrlListCommands::reportWriteError(const QString &path) {
  QMessageBox::warning(m_window, QStringLiteral("Kovra Browser"),
                       Messages::text("KOV_CannotWriteFile").arg(path));
}

void UrlListCommands::Import() {
  const QString path =
      chooseFile(actFile_URLList_Import, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
  // Only an existing regular file is read; a folder path stops here.
  if (path.isEmpty() || !QFileInfo(path).isFile())
    return;
  const QStringList lines = UrlListFile::Read(path);
  // The list opening gives the event loop its turn between tabs, so a long
  // list keeps the window responsive and closing the window stops it.
  if (!lines.isEmpty())
    m_tabs.OpenUrlList(lines, TabManager::ListOrigin::Group);
}

void UrlListCommands::Export() {
  // Taken before the dialog: pages may move on while it is open.
  const QStringList lines = UrlListFile::ExportLines(m_tabs.urls());
  const QString path =
      chooseFile(actFile_URLList_Export, QFileDialog::AcceptSave, QFileDialog::AnyFile);
  if (path.isEmpty())
    return;
  if (!UrlListFile::Write(path, lines))
    reportWriteError(path);
}

void UrlListCommands::AddTo() {
  // Checked before the dialog so that no dialog opens without a page, and checked again
  // afterwards, since the tab may close while the dialog runs.
  if (!m_tabs.CurrentView())
    return;
  const QString path =
      chooseFile(actFile_URLList_AddTo, QFileDialog::AcceptOpen, QFileDialog::AnyFile);
  TovWebBrowser *view = m_tabs.CurrentView();
  if (path.isEmpty() || !view)
    return;
  QStringList lines = UrlListFile::Read(path);
  // When UrlListFile::AddTo returns false, the file is left unwritten.
  if (!UrlListFile::AddTo(lines, view->LocationURL()))
    return;
  if (!UrlListFile::Write(path, lines))
    reportWriteError(path);
}

void UrlListCommands::DelFrom() {
  if (!m_tabs.CurrentView())
    return;
  const QString path =
      chooseFile(actFile_URLList_DelFrom, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
  TovWebBrowser *view = m_tabs.CurrentView();
  if (path.isEmpty() || !view || !QFileInfo(path).isFile())
    return;
  QStringList lines = UrlListFile::Read(path);
  // The file is written back whatever RemoveFrom did, even when the address was not in it.
  UrlListFile::RemoveFrom(lines, view->LocationURL());
  if (!UrlListFile::Write(path, lines))
    reportWriteError(path);
}
