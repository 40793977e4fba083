/*
 * Builds the Tools > Favorites submenu, whose Import and Export items both run
 * ImportExportFavorites. That method asks the user for a bookmark file in Qt's own dialog, then
 * uses BookmarkHtml to read the file into the favorites folder or write the folder out to it. The
 * result is reported in a message box. After a successful import, the callback given to the
 * constructor refreshes the favorites menus.
 */
#include "app/FavoritesTransfer.h"

#include "folders/BookmarkHtml.h"
#include "folders/FolderPaths.h"
#include "i18n/Messages.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QStandardPaths>

FavoritesTransfer::FavoritesTransfer(QWidget *window, std::function<void()> refreshFavorites,
                                     QObject *parent)
    : QObject(parent), m_window(window), m_refreshFavorites(std::move(refreshFavorites)),
      m_menu(new QMenu(QStringLiteral("F&avorites"), window)) {
  m_menu->setObjectName(QStringLiteral("pmiTool_Favorites"));
  // menuAction is the item that shows this submenu inside its parent menu.
  actTools_Favorites = m_menu->menuAction();
  actTools_Favorites->setObjectName(QStringLiteral("actTools_Favorites"));
  actTools_Favorites_Import = m_menu->addAction(QStringLiteral("&Import Favorites..."));
  actTools_Favorites_Import->setObjectName(QStringLiteral("actTools_Favorites_Import"));
  actTools_Favorites_Export = m_menu->addAction(QStringLiteral("&Export Favorites..."));
  actTools_Favorites_Export->setObjectName(QStringLiteral("actTools_Favorites_Export"));
  connect(actTools_Favorites_Import, &QAction::triggered, this,
          [this] { ImportExportFavorites(true); });
  connect(actTools_Favorites_Export, &QAction::triggered, this,
          [this] { ImportExportFavorites(false); });
}

void FavoritesTransfer::ImportExportFavorites(bool import, const QString &suggested,
                                              QWidget *owner) {
  // A null owner falls back to the main window.
  if (!owner)
    owner = m_window;
  // A page may name any path: it only ever starts the dialog there, and the
  // user's choice is what is read or written.
  const QString folder = suggested.isEmpty()
                             ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                             : QFileInfo(suggested).absolutePath();
  QFileDialog dialog(owner, import ? Messages::text("COV_ImportFavoritesCaption")
                                   : Messages::text("COV_ExportFavoritesCaption"));
  dialog.setObjectName(QStringLiteral("dlgFavoritesFile"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setDirectory(folder);
  dialog.setNameFilters(
      {Messages::text("COV_BookmarkFileFilter"), Messages::text("COV_AllFilesFilter")});
  if (import) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The suffix is appended when the typed name has none; a given suggestion keeps only its file
    // name.
    dialog.setDefaultSuffix(QStringLiteral("html"));
    dialog.selectFile(suggested.isEmpty() ? QStringLiteral("bookmarks.html")
                                          : QFileInfo(suggested).fileName());
  }
  // If the dialog is cancelled or no file is chosen, the method returns silently without a
  // message.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return;
  const QString file = dialog.selectedFiles().constFirst();

  QString message;
  bool ok = false;
  if (import) {
    int written = 0;
    ok = BookmarkHtml::ImportFavorites(file, GetFavoritesPath(), &written);
    if (ok && m_refreshFavorites)
      m_refreshFavorites();
    // "%s" becomes the count of entries written on success, or the file's native path on failure.
    message = ok ? Messages::text("COV_FavoritesImported")
                       .replace(QLatin1String("%s"), QString::number(written))
                 : Messages::text("COV_FavoritesImportFailed")
                       .replace(QLatin1String("%s"), QDir::toNativeSeparators(file));
  } else {
    ok = BookmarkHtml::ExportFavorites(GetFavoritesPath(), file);
    message = Messages::text(ok ? "COV_FavoritesExported" : "COV_FavoritesExportFailed")
                  .replace(QLatin1String("%s"), QDir::toNativeSeparators(file));
  }
  // NoButton followed by addButton gives an OK button whose label comes from Messages.
  QMessageBox box(ok ? QMessageBox::Information : QMessageBox::Warning,
                  QStringLiteral("Kovra Browser"), message, QMessageBox::NoButton, owner);
  box.addButton(Messages::text("COV_BtnOk"), QMessageBox::AcceptRole);
  box.exec();
}
