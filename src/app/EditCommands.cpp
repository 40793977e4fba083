/*
 * Creates the Edit menu's clipboard and Find actions and the View > Text Size submenu as children
 * of the window, and carries them out. Clipboard commands go to the address box's line edit while
 * the box has the focus, and to PageEditing on the current view otherwise. Find opens a FindBar
 * whose text drives a PageFind on the current view. The strip searches again from the start when
 * the tab changes or the page shown completes a document. Menu enabling comes from
 * EditMenuEnablingFor and text sizes from TextSizeFactor and TextSizeOfFactor, and the checks are
 * recomputed each time a menu opens.
 */
#include "app/EditCommands.h"

#include "app/EditRules.h"
#include "chrome/FindBar.h"
#include "navigation/TovURLBox.h"
#include "tabs/TabManager.h"
#include "webview/PageFind.h"
#include "webview/PageZoom.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

EditCommands::EditCommands(TabManager &tabs, TovURLBox *urlBox, QWidget *window)
    : QObject(window), m_tabs(tabs), m_urlBox(urlBox), m_window(window) {
  // Window shortcuts: a focused line edit (the address box, the find strip,
  // a dialog's fields) and a focused page both claim their editing keys
  // before the window's shortcuts are looked at, so these keys reach the
  // window only when nothing that edits has the focus, and then act on the
  // page.
  using PageEditing::Command;
  pmiEdit_Cut = make("pmiEdit_Cut", QStringLiteral("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X));
  pmiEdit_Copy = make("pmiEdit_Copy", QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
  pmiEdit_Paste =
      make("pmiEdit_Paste", QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
  pmiEdit_SelectAll =
      make("pmiEdit_SelectAll", QStringLiteral("Select &All"), QKeySequence(Qt::CTRL | Qt::Key_A));
  pmiEdit_Find = make("pmiEdit_Find", QStringLiteral("&Find (on This Page)..."),
                      QKeySequence(Qt::CTRL | Qt::Key_F));
  // Whether triggered by menu or by key, each command goes through Exec, which chooses between the
  // box and the page at that moment.
  connect(pmiEdit_Cut, &QAction::triggered, this, [this] { Exec(Command::Cut); });
  connect(pmiEdit_Copy, &QAction::triggered, this, [this] { Exec(Command::Copy); });
  connect(pmiEdit_Paste, &QAction::triggered, this, [this] { Exec(Command::Paste); });
  connect(pmiEdit_SelectAll, &QAction::triggered, this, [this] { Exec(Command::SelectAll); });
  connect(pmiEdit_Find, &QAction::triggered, this, &EditCommands::Find);

  m_findBar = new FindBar(window);
  m_find = new PageFind(this);
  // Next and previous go on from the current search; a changed text starts over from the
  // beginning.
  connect(m_findBar, &FindBar::findNext, this, [this] { search(false, false); });
  connect(m_findBar, &FindBar::findPrevious, this, [this] { search(true, false); });
  connect(m_findBar, &FindBar::searchChanged, this, [this] { search(false, true); });
  // Closing clears the highlights and, when a tab is open, gives the focus back to its page.
  connect(m_findBar, &FindBar::closed, this, [this] {
    m_find->Clear();
    if (TovWebBrowser *view = m_tabs.CurrentView())
      view->FocusView();
  });
  connect(m_find, &PageFind::found, m_findBar, &FindBar::ShowResult);
  // Switching tabs makes an open strip search the page that is now current.
  connect(m_tabs.pageControl(), &QTabWidget::currentChanged, this, &EditCommands::followCurrentTab);
  // A new document in the tab shown has matches of its own.
  connect(&m_tabs, &TabManager::pageCreated, this, [this](TovWebBrowser *view) {
    // Connected once per page when it is created; a document completing in a tab that is not shown
    // is ignored.
    connect(view, &TovWebBrowser::documentCompleted, this, [this, view] {
      if (view == m_tabs.CurrentView())
        followCurrentTab();
    });
  });

  m_textSizeMenu = new QMenu(QStringLiteral("Te&xt Size"), window);
  m_textSizeMenu->setObjectName(QStringLiteral("pmiView_TextSize"));
  actView_TextSize = m_textSizeMenu->menuAction();
  actView_TextSize->setObjectName(QStringLiteral("actView_TextSize"));
  auto *sizes = new QActionGroup(this);
  // Opening the menu may find a size that is none of these: then none is
  // checked.
  sizes->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  const char *captions[TextSizeCount] = {"Sm&allest", "&Smaller", "&Medium", "&Large", "Lar&gest"};
  // Built from largest down, so the menu lists Largest first and Smallest last, while
  // actView_TextSize_N still stores each item at its size.
  for (int size = TextSizeCount - 1; size >= 0; --size) {
    // Object names run from actView_TextSize_0 to actView_TextSize_4 by size, whatever the item's
    // place in the menu.
    QAction *a = make(qPrintable(QStringLiteral("actView_TextSize_%1").arg(size)),
                      QString::fromLatin1(captions[size]), QKeySequence());
    a->setCheckable(true);
    sizes->addAction(a);
    m_textSizeMenu->addAction(a);
    connect(a, &QAction::triggered, this, [this, size] { SetTextSize(size); });
    actView_TextSize_N[size] = a;
  }
  connect(m_textSizeMenu, &QMenu::aboutToShow, this, &EditCommands::UpdateTextSizeMenu);
}

QAction *EditCommands::make(const char *name, const QString &caption, const QKeySequence &key) {
  auto *a = new QAction(caption, m_window);
  a->setObjectName(QString::fromLatin1(name));
  // An empty sequence leaves the action without a shortcut.
  if (!key.isEmpty())
    a->setShortcut(key);
  return a;
}

void EditCommands::addToEditMenu(QMenu *menu) {
  menu->addAction(pmiEdit_Cut);
  menu->addAction(pmiEdit_Copy);
  menu->addAction(pmiEdit_Paste);
  menu->addSeparator();
  menu->addAction(pmiEdit_SelectAll);
  menu->addSeparator();
  menu->addAction(pmiEdit_Find);
  menu->addSeparator();
  connect(menu, &QMenu::aboutToShow, this, &EditCommands::UpdateEditMenu);
  // The enabling speaks for the open menu only: closed, the keys work
  // whatever it showed, and each command checks for itself.
  connect(menu, &QMenu::aboutToHide, this, [this] {
    for (QAction *a : {pmiEdit_Cut, pmiEdit_Copy, pmiEdit_Paste, pmiEdit_SelectAll, pmiEdit_Find})
      a->setEnabled(true);
  });
}

bool EditCommands::addressBoxFocused() const {
  // Either the box or its inner line edit may hold the focus; either one counts.
  return m_urlBox->hasFocus() || m_urlBox->lineEdit()->hasFocus();
}

void EditCommands::Exec(PageEditing::Command command) {
  using PageEditing::Command;
  if (addressBoxFocused()) {
    QLineEdit *edit = m_urlBox->lineEdit();
    // A command not listed here does nothing while the box has the focus.
    switch (command) {
    case Command::Cut:
      edit->cut();
      break;
    case Command::Copy:
      edit->copy();
      break;
    case Command::Paste:
      edit->paste();
      break;
    case Command::SelectAll:
      edit->selectAll();
      break;
    }
    return;
  }
  // The current view is passed as it is, even when no tab is open.
  PageEditing::Exec(m_tabs.CurrentView(), command);
}

void EditCommands::UpdateEditMenu() {
  // Example: box focused, no selection, clipboard holding text, box not empty, so Cut and Copy are
  // off, Paste and Select All are on, and Find follows the page.
  EditMenuInput in;
  in.hasDocument = PageEditing::HasDocument(m_tabs.CurrentView());
  in.addressBoxFocused = addressBoxFocused();
  in.boxHasSelection = m_urlBox->lineEdit()->hasSelectedText();
  in.boxHasText = !m_urlBox->lineEdit()->text().isEmpty();
  in.clipboardHasText = !QApplication::clipboard()->text().isEmpty();
  const EditMenuEnabling on = EditMenuEnablingFor(in);
  pmiEdit_Cut->setEnabled(on.cut);
  pmiEdit_Copy->setEnabled(on.copy);
  pmiEdit_Paste->setEnabled(on.paste);
  pmiEdit_SelectAll->setEnabled(on.selectAll);
  pmiEdit_Find->setEnabled(on.find);
}

void EditCommands::Find() {
  // Without a document in the current view, Find does nothing and the strip stays as it was.
  if (!PageEditing::HasDocument(m_tabs.CurrentView()))
    return;
  m_findBar->Open();
  // Text left over from before is searched again from the start as soon as the strip reopens.
  if (!m_findBar->text().isEmpty())
    search(false, true);
}

void EditCommands::search(bool backward, bool fromStart) {
  // An empty text clears the highlights and shows zero results instead of searching.
  if (m_findBar->text().isEmpty()) {
    m_find->Clear();
    m_findBar->ShowResult(0, 0);
    return;
  }
  TovWebBrowser *view = m_tabs.CurrentView();
  // fromStart drops the previous search first, so this one does not continue from the last match.
  if (fromStart)
    m_find->Clear();
  m_find->Find(view, m_findBar->text(), backward, m_findBar->matchCase());
}

void EditCommands::followCurrentTab() {
  // A hidden strip leaves new pages and tabs alone.
  if (m_findBar->isHidden())
    return;
  // The strip searches the page now shown; the one left keeps no highlight.
  search(false, true);
}

void EditCommands::UpdateTextSizeMenu() {
  // All checks are cleared first because the group allows none to be checked; a zoom that matches
  // no step leaves the menu with no check.
  for (QAction *a : actView_TextSize_N)
    a->setChecked(false);
  const TovWebBrowser *view = m_tabs.CurrentView();
  // Example: a page zoomed to 1.25 checks Large (3); one at 1.1 matches no step within 0.005 and
  // gets -1; with no view, Medium is checked.
  const int size = view ? TextSizeOfFactor(PageZoom::Factor(view)) : TextSizeWithoutView;
  if (size >= 0)
    actView_TextSize_N[size]->setChecked(true);
}

void EditCommands::SetTextSize(int size) {
  // A size out of range is ignored and changes nothing.
  if (size < 0 || size >= TextSizeCount)
    return;
  actView_TextSize_N[size]->setChecked(true);
  const double factor = TextSizeFactor(size);
  // The factor goes to every page with a document, not only the current one; pages without a
  // document keep their zoom.
  for (TWBList *page : m_tabs.PageList())
    if (PageEditing::HasDocument(page->WebView))
      PageZoom::SetFactor(page->WebView, factor);
}
