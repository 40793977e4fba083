/*
 * Builds one page of the side bar for favorites or history: a toolbar with the caller's leading
 * actions, Find and Refresh, a close button, and a stack that shows either the shell tree or the
 * search panel. Object names depend on the kind, so a language file reaches each page's parts
 * separately, such as sbClose_Favorite or actBar_History_Find. The tree is loaded lazily:
 * LoadIfNeeded reloads only until LoadTree has marked the tree with Tag 1000, while Refresh and
 * the tree's own reload request always reload.
 */
#include "navbar/FolderPage.h"

#include "chrome/IconOnFirstUse.h"
#include "navbar/TovShellTree.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

FolderPage::FolderPage(SearchPanel::Kind kind, SearchPanel::Context context,
                       const QList<QAction *> &leading, QWidget *parent)
    : QWidget(parent), m_kind(kind) {
  const bool fav = kind == SearchPanel::Favorites;
  const QString part = fav ? QStringLiteral("Favorites") : QStringLiteral("History");

  m_bar = new QToolBar(this);
  m_bar->setObjectName(fav ? QStringLiteral("tlbFavorites") : QStringLiteral("tlbHistory"));
  m_bar->setIconSize(QSize(16, 16));
  m_bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  if (!leading.isEmpty()) {
    m_bar->addActions(leading);
    m_bar->addSeparator();
  }
  actFind =
      new QAction(StandardIconOnFirstUse(QStyle::SP_FileDialogContentsView),
                  fav ? QStringLiteral("Find Favorites") : QStringLiteral("Find History"), this);
  actFind->setObjectName(QStringLiteral("actBar_%1_Find").arg(part));
  actFind->setCheckable(true);
  actRefresh = new QAction(StandardIconOnFirstUse(QStyle::SP_BrowserReload),
                           fav ? QStringLiteral("Refresh Favorites Tree")
                               : QStringLiteral("Refresh History Tree"),
                           this);
  actRefresh->setObjectName(QStringLiteral("actBar_%1_RefreshTree").arg(part));
  m_bar->addAction(actFind);
  m_bar->addAction(actRefresh);

  m_close = new QToolButton(this);
  m_close->setObjectName(fav ? QStringLiteral("sbClose_Favorite")
                             : QStringLiteral("sbClose_History"));
  m_close->setAutoRaise(true);
  m_close->setIcon(StandardIconOnFirstUse(QStyle::SP_TitleBarCloseButton));
  m_close->setToolTip(fav ? QStringLiteral("Hide Favorites") : QStringLiteral("Hide History"));

  m_tree = new TovShellTree(this);
  m_tree->setObjectName(fav ? QStringLiteral("dtvFavorites") : QStringLiteral("dtvHistory"));
  m_search = new SearchPanel(kind, std::move(context), this);
  m_book = new QStackedWidget(this);
  m_book->setObjectName(fav ? QStringLiteral("nbFavorites") : QStringLiteral("nbHistory"));
  m_book->addWidget(m_tree);
  m_book->addWidget(m_search);

  auto *top = new QHBoxLayout;
  top->setContentsMargins(0, 0, 0, 0);
  top->addWidget(m_bar, 1);
  top->addWidget(m_close, 0, Qt::AlignTop);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addLayout(top);
  column->addWidget(m_book, 1);

  connect(m_close, &QToolButton::clicked, this, &FolderPage::closeClicked);
  // The check state that triggering toggled is ignored: the page in view decides, and ShowSearch
  // sets the check to match it.
  connect(actFind, &QAction::triggered, this,
          [this] { ShowSearch(m_book->currentWidget() == m_tree); });
  connect(actRefresh, &QAction::triggered, this, &FolderPage::LoadTree);
  connect(m_tree, &TovShellTree::reloadRequested, this, &FolderPage::LoadTree);
}

void FolderPage::LoadIfNeeded() {
  // 1000 is the mark LoadTree leaves after a reload; any other Tag means the tree has not been
  // loaded.
  if (m_tree->Tag != 1000)
    LoadTree();
}

void FolderPage::LoadTree() {
  // A folder that cannot be read leaves the tree as the reload leaves it;
  // the root is named all the same.
  m_tree->Reload();
  // RootText is an optional callback; when it is unset, the root's text is emptied.
  if (QTreeWidgetItem *root = m_tree->rootNode())
    root->setText(0, RootText ? RootText() : QString());
  m_tree->Tag = 1000;
}

void FolderPage::ShowSearch(bool search) {
  m_book->setCurrentWidget(search ? static_cast<QWidget *>(m_search) : m_tree);
  actFind->setChecked(search);
  if (search) {
    // -1 lets the list's tool tips stay up for a time based on their length.
    m_search->list()->setToolTipDuration(-1);
    m_search->edit()->setFocus();
  } else {
    m_tree->setFocus();
  }
}

// Focus goes to whichever page is in view: the tree, or the search panel's edit.
void FolderPage::FocusBody() {
  if (m_book->currentWidget() == m_tree)
    m_tree->setFocus();
  else
    m_search->edit()->setFocus();
}
