#pragma once

#include "navbar/SearchPanel.h"

#include <QWidget>

class QAction;
class QStackedWidget;
class QToolBar;
class QToolButton;
class TovShellTree;

// The favorites page or the history page of the navigation bar: a tool bar
// with the find and refresh buttons and a close button, and a notebook
// holding the folder's tree and its search panel.
class FolderPage : public QWidget {
  Q_OBJECT
public:
  // `leading`: actions of the tool bar before the find button (the
  // favorites' add and organize).
  FolderPage(SearchPanel::Kind kind, SearchPanel::Context context, const QList<QAction *> &leading,
             QWidget *parent = nullptr);

  TovShellTree *tree() const { return m_tree; }
  SearchPanel *search() const { return m_search; }
  QStackedWidget *notebook() const { return m_book; }
  QToolButton *closeButton() const { return m_close; }
  QAction *actFind = nullptr;    // actBar_Favorites_Find / actBar_History_Find
  QAction *actRefresh = nullptr; // actBar_Favorites_RefreshTree / actBar_History_RefreshTree

  // Loads the tree when it is not loaded (its tag is not 1000).
  void LoadIfNeeded();
  // Re-reads the tree and names its root.
  void LoadTree();
  // Shows the search panel (true) or the tree.
  void ShowSearch(bool search);
  // The panel that should have the focus: the tree or the search edit.
  void FocusBody();

  // The root node's text when the tree loads.
  std::function<QString()> RootText;

signals:
  void closeClicked();

private:
  SearchPanel::Kind m_kind;
  QToolBar *m_bar = nullptr;
  QToolButton *m_close = nullptr;
  QStackedWidget *m_book = nullptr;
  TovShellTree *m_tree = nullptr;
  SearchPanel *m_search = nullptr;
};
