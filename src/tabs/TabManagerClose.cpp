// Closing tabs: one, several, or at the page's own request; the undo list of
// closed pages. Apart from TabManager.cpp so each file stays about one concern.
#include "tabs/TabManager.h"

#include "i18n/Messages.h"
#include "settings/TovOptions.h"
#include "tabs/CloseRules.h"
#include "tabs/PageTakedown.h"
#include "webview/TovWebBrowser.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>

namespace {
const QString kAboutBlank = QStringLiteral("about:blank");

// The strip is not repainted while tabs come and go: it shows the state
// before and the state after, nothing in between.
class PaintFreeze {
public:
  explicit PaintFreeze(QWidget *w) : m_widget(w), m_was(w && w->updatesEnabled()) {
    if (m_was)
      w->setUpdatesEnabled(false);
  }
  ~PaintFreeze() {
    if (m_widget && m_was)
      m_widget->setUpdatesEnabled(true);
  }
  PaintFreeze(const PaintFreeze &) = delete;
  PaintFreeze &operator=(const PaintFreeze &) = delete;

private:
  QPointer<QWidget> m_widget;
  bool m_was;
};

bool plainAsk(QWidget *owner, const QString &message, bool &dontAsk) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Kovra Browser"), message,
                  QMessageBox::Yes | QMessageBox::No, owner);
  box.setDefaultButton(QMessageBox::Yes);
  auto *check = new QCheckBox(Messages::text("COV_DontAsk"));
  check->setChecked(dontAsk);
  box.setCheckBox(check);
  const bool yes = box.exec() == QMessageBox::Yes;
  dontAsk = check->isChecked();
  return yes;
}
} // namespace

bool TabManager::ask(const QString &message, bool &confirmSetting) {
  bool dontAsk = false;
  const bool yes =
      askClose ? askClose(message, dontAsk) : plainAsk(m_pgc->window(), message, dontAsk);
  // A checked box switches the question off whatever the answer was.
  if (dontAsk)
    confirmSetting = false;
  return yes;
}

int TabManager::indexOfSheet(const QWidget *sheet) const {
  for (int i = m_pages.size() - 1; i >= 0; --i)
    if (m_pages[i]->TabSheet == sheet)
      return i;
  return -1;
}

void TabManager::AddToUndoList(const TovWebBrowser *view) {
  if (view && m_undo.Add(view->Title(), view->LocationURL()))
    emit undoListChanged();
}

void TabManager::takeDown(int index, bool toUndoList) {
  TWBList *page = m_pages.at(index);
  if (toUndoList)
    AddToUndoList(page->WebView);
  // The record goes first, so the strip's signals during the removal already
  // find the list as it will be.
  m_pages.removeAt(index);
  m_pgc->removeTab(index);
  m_takedown->takeDown(page->TabSheet, page->WebView, m_options.PopupFilter_DisPopWhenClose);
  delete page;
}

bool TabManager::confirmLockedClose(int &index, bool askIfLocked) {
  if (index < 0 || index >= m_pages.size())
    return false;
  if (!askIfLocked || !isLocked(index))
    return true;
  const TovWebBrowser *v = m_pages[index]->WebView;
  const QPointer<QWidget> sheet = m_pages[index]->TabSheet;
  const QString message = v->Title() + QLatin1Char('\n') + v->LocationURL() +
                          QStringLiteral("\n\n") + Messages::text("COV_CloseLockPage");
  if (!ask(message, m_options.ConfirmCloseLock))
    return false;
  // Pages go on while the question is open and may have closed or moved
  // tabs: close the tab that was asked about, wherever it is now.
  index = sheet ? indexOfSheet(sheet) : -1;
  return index >= 0;
}

void TabManager::RequestClosePage(int index, bool askIfLocked) {
  if (!confirmLockedClose(index, askIfLocked))
    return;
  TovWebBrowser *v = m_pages[index]->WebView;
  if (!v->MayAskBeforeClose()) {
    ClosePage(index, false);
    return;
  }
  // The page answers through closeApproved (wired with the page), or keeps
  // its tab. Asked twice, it is still asked once.
  v->RequestClose();
}

void TabManager::ClosePage(int index, bool askIfLocked) {
  if (!confirmLockedClose(index, askIfLocked))
    return;
  PaintFreeze freeze(m_pgc);
  const int count = m_pages.size();
  const int active = m_pgc->currentIndex();
  takeDown(index, true);
  if (m_pages.isEmpty()) {
    if (!m_shutDown && !QCoreApplication::closingDown())
      OpenUrl(kAboutBlank, true, false);
  } else {
    setActiveIndex(CloseRules::ActiveAfterClose(count, index, active, ActivatePreviousTab));
  }
  UpdateTabCount();
  raiseChange();
}

void TabManager::closeMarked(const QList<bool> &closed) {
  PaintFreeze freeze(m_pgc);
  const int active = m_pgc->currentIndex();
  for (int i = qMin(closed.size(), m_pages.size()) - 1; i >= 0; --i)
    if (closed[i])
      takeDown(i, true);
  if (m_pages.isEmpty()) {
    if (!m_shutDown && !QCoreApplication::closingDown())
      OpenUrl(kAboutBlank, true, false);
  } else {
    setActiveIndex(CloseRules::ActiveAfterCloseAll(closed, active));
  }
  UpdateTabCount();
  raiseChange();
}

void TabManager::CloseAllPages(bool includeLocked, bool askFirst, const QString &question) {
  if (askFirst && m_options.ConfirmCloseAll && !ask(question, m_options.ConfirmCloseAll))
    return;
  QList<bool> locked;
  for (int i = 0; i < m_pages.size(); ++i)
    locked << isLocked(i);
  closeMarked(CloseRules::TabsToClose(locked, m_pgc->currentIndex(),
                                      includeLocked ? CloseRules::CloseAll::All
                                                    : CloseRules::CloseAll::ExceptLocked));
}

void TabManager::CloseAllButActive() {
  const int active = m_pgc->currentIndex();
  if (active < 0)
    return;
  closeMarked(CloseRules::TabsToClose(QList<bool>(m_pages.size(), false), active,
                                      CloseRules::CloseAll::KeepCurrent));
}

void TabManager::PostClosePage(QWidget *sheet, CloseReason reason) {
  // The sheet is held weakly: a sheet deleted meanwhile, or a new one that
  // happens to take its address, is never mistaken for it.
  QTimer::singleShot(0, this, [this, guard = QPointer<QWidget>(sheet), reason] {
    const int index = guard ? indexOfSheet(guard) : -1;
    if (index < 0)
      return;
    ClosePage(index, false);
    if (reason == ClosedByFilter)
      ++m_options.PopupsBlocked;
  });
}

void TabManager::CloseAllQuietly() {
  m_shutDown = true;
  for (int i = m_pages.size() - 1; i >= 0; --i)
    takeDown(i, false);
  UpdateTabCount();
}

int TabManager::pagesBeingTakenDown() const {
  return m_takedown->pending();
}
