/*
 * Creates the Open Link and Open actions as children of the window and carries both out. Open Link
 * runs the TFrmOpenLink dialog modally and hands its fields to OpenAddress. Open runs a file
 * dialog and passes the chosen files on to TabManager. m_dialog is set only while a dialog is up.
 */
#include "app/OpenCommands.h"

#include "navigation/TFrmOpenLink.h"
#include "platform/CommandLine.h"
#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

OpenCommands::OpenCommands(TabManager &tabs, QWidget *window, QObject *parent)
    : QObject(parent), m_tabs(tabs), m_window(window) {
  actFile_OpenLink = new QAction(QStringLiteral("Open &Link..."), window);
  actFile_OpenLink->setObjectName(QStringLiteral("actFile_OpenLink"));
  actFile_OpenLink->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
  connect(actFile_OpenLink, &QAction::triggered, this, &OpenCommands::OpenLink);
  actFile_OpenFile = new QAction(QStringLiteral("&Open..."), window);
  actFile_OpenFile->setObjectName(QStringLiteral("actFile_OpenFile"));
  actFile_OpenFile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  connect(actFile_OpenFile, &QAction::triggered, this, &OpenCommands::OpenFile);
}

void OpenCommands::addToFileMenu(QMenu *pmFile) {
  pmFile->addAction(actFile_OpenLink);
  pmFile->addAction(actFile_OpenFile);
}

void OpenCommands::OpenLink() {
  // While a dialog is already up, another trigger opens no second one and only refreshes the
  // active page.
  if (!m_dialog) {
    auto *dialog = new TFrmOpenLink(m_window);
    m_dialog = dialog;
    // Just beside the page it will most likely replace; with no page, in
    // the middle of the screen.
    dialog->adjustSize();
    if (TovWebBrowser *view = m_tabs.CurrentView()) {
      // Two pixels inside the page's top-left corner, in global coordinates.
      dialog->move(view->mapToGlobal(QPoint(2, 2)));
    } else if (QScreen *screen = m_window->screen()) {
      QRect frame = dialog->frameGeometry();
      frame.moveCenter(screen->geometry().center());
      dialog->move(frame.topLeft());
    }
    // Watches for this object being destroyed during exec()'s nested event loop.
    const QPointer<OpenCommands> self(this);
    const bool ok = dialog->exec() == QDialog::Accepted;
    // The window (and this with it) may have gone while the dialog was up.
    if (!self || !m_dialog)
      return;
    // The fields are read before the dialog is deleted; deleting it also clears m_dialog through
    // its QPointer.
    const QString text = dialog->url();
    const bool onNewTab = dialog->cbOnNewTab->isChecked();
    const bool foreground = dialog->cbNewTabForeground->isChecked();
    const bool lock = dialog->cbLockTheTab->isChecked();
    delete dialog;
    if (ok)
      OpenAddress(text, onNewTab, foreground, lock);
  }
  // The address box and the status bar follow whichever tab is active now.
  m_tabs.RefreshActivePage();
}

void OpenCommands::OpenAddress(const QString &text, bool onNewTab, bool foreground, bool lock) {
  // An empty address does nothing, even with a new tab asked for.
  if (text.isEmpty())
    return;
  TovWebBrowser *result = nullptr;
  if (onNewTab) {
    result = m_tabs.OpenUrl(text, foreground, true);
  } else if (TovWebBrowser *view = m_tabs.CurrentView()) {
    m_tabs.NavigatePage(view, text);
    result = view;
  }
  // When no tab results (no active view, or OpenUrl returned none), there is nothing to lock.
  if (lock && result)
    m_tabs.setLocked(m_tabs.indexOf(result), true);
}

void OpenCommands::OpenFile() {
  QStringList files =
      QFileDialog::getOpenFileNames(m_window, QString(), QString(), TFrmOpenLink::fileFilter(),
                                    nullptr, QFileDialog::DontResolveSymlinks);
  if (files.isEmpty())
    return;
  // Given the list itself, so it may change the entries before they are opened.
  ResolveShortcutFiles(files);
  m_tabs.OpenUrlList(files);
}
