/*
 * Builds the close, lock and undo-close commands and forwards each one to the shared TabManager.
 * The close-all variants and the reopenable closed pages sit in two submenus whose parent is the
 * window. The actions themselves are made as children of this object. The TabManager's undo list
 * is the state they share: taking from it, clearing it and its undoListChanged signal all lead to
 * UpdateEditMenu, which keeps the undo commands enabled only while the list holds entries. The
 * Undo Close List submenu is refilled from that list each time it is about to show.
 */
#include "tabs/TabCloser.h"

#include "chrome/StatusImages.h"
#include "i18n/Messages.h"
#include "settings/TovOptions.h"
#include "tabs/PageEventHandlers.h"
#include "tabs/TFrmCloseAll.h"
#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTabWidget>

// Parented to the window, so the window's teardown also destroys this object and every action
// created by make.
TabCloser::TabCloser(TabManager &tabs, TovOptions &options, QWidget *window, Hooks hooks)
    : QObject(window), m_tabs(tabs), m_options(options), m_window(window),
      m_hooks(std::move(hooks)) {
  // Ctrl+W and Ctrl+F4 are two separate actions bound to the same slot, so either key closes the
  // current tab.
  actFile_CloseCurPage = make("actFile_CloseCurPage", QStringLiteral("Close Current Tab"),
                              QKeySequence(Qt::CTRL | Qt::Key_W));
  actFile_CloseCurPage2 =
      make("actFile_CloseCurPage2", QString(), QKeySequence(Qt::CTRL | Qt::Key_F4));
  connect(actFile_CloseCurPage, &QAction::triggered, this, &TabCloser::CloseCurrentPage);
  connect(actFile_CloseCurPage2, &QAction::triggered, this, &TabCloser::CloseCurrentPage);

  // The submenu belongs to the window rather than to this object, and its own menu action serves
  // as actFile_CloseAll.
  m_closeAllMenu = new QMenu(QStringLiteral("Close All"), m_window);
  m_closeAllMenu->setObjectName(QStringLiteral("pmiFileCloseAll"));
  actFile_CloseAll = m_closeAllMenu->menuAction();
  actFile_CloseAll->setObjectName(QStringLiteral("actFile_CloseAll"));
  // Each call appends to the submenu, so the submenu's order is the order of the calls below; a
  // tooltip and status tip are set only when a hint is given.
  const auto variant = [this](const char *name, const QString &caption, const QString &hint,
                              void (TabCloser::*slot)(), const QKeySequence &key = {}) {
    QAction *a = make(name, caption, key);
    if (!hint.isEmpty()) {
      a->setToolTip(hint);
      a->setStatusTip(hint);
    }
    m_closeAllMenu->addAction(a);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  actFile_CloseAll_KeepCurrent =
      variant("actFile_CloseAll_KeepCurrent", QStringLiteral("&Keep Current"), QString(),
              &TabCloser::CloseAllKeepCurrent);
  actFile_CloseAll_FromList = variant("actFile_CloseAll_FromList", QStringLiteral("&From List"),
                                      QString(), &TabCloser::CloseAllFromList);
  actFile_CloseAll_UnavailablePages =
      variant("actFile_CloseAll_UnavailablePages", QStringLiteral("&Unavailable Pages"),
              QStringLiteral("Close All Unavailable Pages"), &TabCloser::CloseAllUnavailablePages);
  actFile_CloseAll_ExceptLocked =
      variant("actFile_CloseAll_ExceptLocked", QStringLiteral("&Except the Locked"),
              QStringLiteral("Close All Tabs Except the Locked"), &TabCloser::CloseAllExceptLocked);
  actFile_CloseAll_All =
      variant("actFile_CloseAll_All", QStringLiteral("Close &All"), QString(),
              &TabCloser::CloseAllAll, QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_W));

  actOther_LockCurrentTab = make("actOther_LockCurrentTab", QStringLiteral("Lock Current &Tab"),
                                 QKeySequence(Qt::Key_F12));
  // Being checkable, the action flips its own check mark before LockCurrentTab runs, and
  // LockCurrentTab then sets it back to the tab's real state.
  actOther_LockCurrentTab->setCheckable(true);
  connect(actOther_LockCurrentTab, &QAction::triggered, this, &TabCloser::LockCurrentTab);
  // The check mark follows the active tab, as the tab pop-up shows it.
  connect(&m_tabs, &TabManager::activePageRefreshed, this, [this](TovWebBrowser *view) {
    actOther_LockCurrentTab->setChecked(m_tabs.isLocked(m_tabs.indexOf(view)));
  });

  actEdit_UnDoClose = make("actEdit_UnDoClose", QStringLiteral("&Undo Last Closed"),
                           QKeySequence(Qt::ALT | Qt::Key_Z));
  actEdit_UnDoCloseAll = make("actEdit_UnDoCloseAll", QStringLiteral("Undo Close All"));
  connect(actEdit_UnDoClose, &QAction::triggered, this, &TabCloser::UndoLastClosed);
  connect(actEdit_UnDoCloseAll, &QAction::triggered, this, &TabCloser::UndoCloseAll);

  // The Clear item and the separator are added once, here; BuildUndoListMenu only appends and
  // reuses the page items below them.
  m_undoListMenu = new QMenu(QStringLiteral("Undo Close List"), m_window);
  m_undoListMenu->setObjectName(QStringLiteral("pmiEdit_UnDoCloseList"));
  m_undoListMenu->setToolTipsVisible(true);
  actEdit_UnDoCloseList = m_undoListMenu->menuAction();
  actEdit_UnDoCloseList->setObjectName(QStringLiteral("actEdit_UnDoCloseList"));
  actEdit_UnDoCloseList_Clear =
      make("actEdit_UnDoCloseList_Clear", QStringLiteral("&Clear Undo List"));
  connect(actEdit_UnDoCloseList_Clear, &QAction::triggered, this, &TabCloser::ClearUndoList);
  m_undoListMenu->addAction(actEdit_UnDoCloseList_Clear);
  m_undoListMenu->addSeparator();
  connect(m_undoListMenu, &QMenu::aboutToShow, this, &TabCloser::BuildUndoListMenu);

  actOptions_ActivatePreviousTab =
      make("actOptions_ActivatePreviousTab", QStringLiteral("Activate &Previous Tab"));
  actOptions_ActivatePreviousTab->setCheckable(true);
  // Starts from the TabManager's current flag; toggled also fires for setChecked calls from code,
  // so the flag follows both clicks and code.
  actOptions_ActivatePreviousTab->setChecked(m_tabs.ActivatePreviousTab);
  connect(actOptions_ActivatePreviousTab, &QAction::toggled, this,
          [this](bool on) { m_tabs.ActivatePreviousTab = on; });

  // A shortcut of a disabled action does nothing, so the undo commands
  // follow the list at once, not only when the Edit menu opens.
  connect(&m_tabs, &TabManager::undoListChanged, this, &TabCloser::UpdateEditMenu);
  // Sets the starting enabled state, since no undoListChanged has been received yet.
  UpdateEditMenu();
}

// When the window has already deleted a menu, its QPointer reads null and the delete does nothing;
// otherwise the menu is freed here.
TabCloser::~TabCloser() {
  // Without a window the submenus have no one else to take them along.
  delete m_closeAllMenu.data();
  delete m_undoListMenu.data();
}

// The object name is what lookups by name find; a shortcut is set only for a non-empty key, so an
// action made without one has none.
QAction *TabCloser::make(const char *name, const QString &caption, const QKeySequence &key) {
  auto *a = new QAction(caption, this);
  a->setObjectName(QString::fromLatin1(name));
  if (!key.isEmpty())
    a->setShortcut(key);
  return a;
}

// Modal Yes/No question over the window; every answer other than Yes, including dismissing the
// box, returns false.
bool TabCloser::confirm(const QString &message) {
  return QMessageBox::question(m_window, QStringLiteral("Kovra Browser"), message,
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void TabCloser::CloseCurrentPage() {
  // ConfirmCloseLock is passed on unchanged, so whether a locked tab asks before closing is
  // decided inside RequestClosePage.
  m_tabs.RequestClosePage(m_tabs.pageControl()->currentIndex(), m_options.ConfirmCloseLock);
}

void TabCloser::CloseAllKeepCurrent() {
  // Always asked: ConfirmCloseAll does not cover this one.
  if (confirm(Messages::text("COV_CloseAllButCurrent")))
    m_tabs.CloseAllButActive();
}

void TabCloser::CloseAllFromList() {
  // The dialog closes the checked tabs itself from its Ok; exec blocks until it ends, after which
  // focus goes to whichever view is current now.
  TFrmCloseAll dialog(m_tabs, m_hooks.isAvailableOffline, m_window);
  dialog.exec();
  PageEventHandlers::FocusView(m_tabs.CurrentView());
}

// Runs from the last tab to the first, so closing tab i does not shift the tabs still to be
// checked. The size is read again at each step. Example: four tabs with 1 and 3 unavailable: i=3
// closes, i=2 is kept, i=1 closes, i=0 is kept.
void TabCloser::CloseAllUnavailablePages() {
  for (int i = m_tabs.PageList().size() - 1; i >= 0; --i)
    if (i < m_tabs.PageList().size() && PageEventHandlers::IsPageUnavailable(m_tabs.PageList()[i]))
      m_tabs.ClosePage(i, false);
}

void TabCloser::CloseAllExceptLocked() {
  m_tabs.CloseAllPages(false, true, Messages::text("COV_CloseAllPageButLocked"));
}

void TabCloser::CloseAllAll() {
  // Differs from CloseAllExceptLocked only in the first flag and in the question text.
  m_tabs.CloseAllPages(true, true, Messages::text("COV_CloseAllPageMsg"));
}

void TabCloser::LockCurrentTab() {
  const int index = m_tabs.pageControl()->currentIndex();
  // Without a view at the current index (no tabs, index -1), nothing is toggled, but the check
  // mark is still resynced.
  if (m_tabs.viewAt(index))
    m_tabs.setLocked(index, !m_tabs.isLocked(index));
  actOther_LockCurrentTab->setChecked(m_tabs.isLocked(index));
}

void TabCloser::UndoLastClosed() {
  // TakeNewest removes the entry it returns; with an empty list nothing opens.
  if (const std::optional<TUndoList> entry = m_tabs.undoList().TakeNewest())
    m_tabs.OpenUrl(entry->URL, true, true);
  UpdateEditMenu();
}

void TabCloser::UndoCloseAll() {
  if (m_tabs.undoList().isEmpty())
    return;
  // Newest first: the page closed last goes into a blank current tab or the
  // first new tab.
  const QStringList urls = m_tabs.undoList().TakeAllNewestFirst();
  UpdateEditMenu();
  m_tabs.OpenUrlList(urls);
}

void TabCloser::ClearUndoList() {
  if (confirm(Messages::text("COV_ClearUndoList")))
    m_tabs.undoList().Clear();
  UpdateEditMenu();
}

// Items are only ever added, never removed; items beyond the entry count are hidden. Example: five
// items from an earlier build and three entries now: items 0, 1 and 2 get n=3, 2 and 1
// (entries[2], [1], [0]), and items 3 and 4 get n=0 and -1 and are hidden.
void TabCloser::BuildUndoListMenu() {
  const QList<TUndoList> &entries = m_tabs.undoList().entries();
  while (m_undoItems.size() < entries.size()) {
    auto *item = new QAction(QIcon(StatusImages::page()), QString(), this);
    connect(item, &QAction::triggered, this, [this, item] { reopen(item); });
    m_undoListMenu->addAction(item);
    m_undoItems << item;
  }
  // From the top: the newest entry right below the separator, the oldest
  // (number 1) at the bottom.
  for (int i = 0; i < m_undoItems.size(); ++i) {
    QAction *item = m_undoItems[i];
    const int n = entries.size() - i; // entry number, counted from 1 at the oldest
    item->setVisible(n >= 1);
    if (n < 1)
      continue;
    const TUndoList &entry = entries[n - 1];
    item->setText(UndoList::Caption(n, entry));
    // reopen reads the address back from here, not from the item's position.
    item->setData(entry.URL);
    item->setToolTip(entry.URL);
    item->setStatusTip(entry.URL);
  }
  // The limit is the primary screen's height less 100; without a primary screen or the hook, the
  // height stays unlimited.
  if (m_hooks.setMenuMaxHeight) {
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen)
      m_hooks.setMenuMaxHeight(m_undoListMenu, screen->geometry().height() - 100);
  }
}

void TabCloser::reopen(QAction *item) {
  const QString url = item->data().toString();
  // Of two entries with one address the older goes first, whichever item
  // was picked.
  if (!m_tabs.undoList().RemoveFirst(url))
    return;
  UpdateEditMenu();
  m_tabs.OpenUrl(url, true, true);
}

void TabCloser::UpdateEditMenu() {
  // All four undo commands share this one condition.
  const bool any = !m_tabs.undoList().isEmpty();
  actEdit_UnDoClose->setEnabled(any);
  actEdit_UnDoCloseAll->setEnabled(any);
  actEdit_UnDoCloseList->setEnabled(any);
  actEdit_UnDoCloseList_Clear->setEnabled(any);
}
