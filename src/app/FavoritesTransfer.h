#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QWidget;

// Tools > Favorites > Import and Export: the favorites to and from the
// bookmark file other browsers read and write, folders kept. Pages reach the
// same through their external ImportExportFavorites.
class FavoritesTransfer : public QObject {
  Q_OBJECT
public:
  // `refreshFavorites` rebuilds the favorites menus after an import.
  FavoritesTransfer(QWidget *window, std::function<void()> refreshFavorites,
                    QObject *parent = nullptr);

  QMenu *menu() const { return m_menu; }
  QAction *actTools_Favorites = nullptr; // the submenu's own item
  QAction *actTools_Favorites_Import = nullptr;
  QAction *actTools_Favorites_Export = nullptr;

  // The user picks the file (`suggested` is where the dialog starts), then
  // the favorites go out or come in, and a message says how it went.
  void ImportExportFavorites(bool import, const QString &suggested = QString(),
                             QWidget *owner = nullptr);

private:
  QWidget *m_window;
  std::function<void()> m_refreshFavorites;
  QMenu *m_menu;
};
