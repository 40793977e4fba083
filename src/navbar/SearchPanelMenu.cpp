// The context menu of a search panel's result list.
#include "navbar/SearchPanel.h"

#include "folders/HistoryStore.h"
#include "navbar/SearchResultModel.h"
#include "tabs/TabManager.h"
#include "webview/AvailableOffline.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

// Builds the menu once per panel. Each action's object name is the prefix plus the name of its
// member. The History-only actions are created only for a History panel and stay null on a
// Favorites panel, which updateMenu relies on.
void SearchPanel::buildMenu(const QString &prefix) {
  const bool history = m_kind == History;
  m_menu = new QMenu(this);
  m_menu->setObjectName(history ? QStringLiteral("pmHistorySearch")
                                : QStringLiteral("pmFavroiteSearch"));
  // Creates an action owned by the menu and connects triggered with the panel as context, so the
  // connection ends with the panel. It appends the action, so the order of the add calls below is
  // the order of the menu.
  const auto add = [this, &prefix](const char *name, const QString &text, auto slot) {
    auto *a = new QAction(text, m_menu);
    a->setObjectName(prefix + QLatin1String(name));
    connect(a, &QAction::triggered, this, slot);
    m_menu->addAction(a);
    return a;
  };
  if (history) {
    OpenAll = add("OpenAll", QStringLiteral("&Open All Search Result"), [this] { openAll(); });
    m_menu->addSeparator();
  }
  CopyUrlToClipboard = add("CopyUrlToClipboard", QStringLiteral("Copy &URL to Clipboard"), [this] {
    const int row = selectedRow();
    if (row >= 0)
      QGuiApplication::clipboard()->setText(m_model->row(row).url);
  });
  CopyTitleToClipboard =
      add("CopyTitleToClipboard", QStringLiteral("Copy &Title to Clipboard"), [this] {
        const int row = selectedRow();
        if (row >= 0)
          QGuiApplication::clipboard()->setText(m_model->row(row).caption);
      });
  m_menu->addSeparator();
  RemoveUrlNotInCache =
      add("RemoveUrlNotInCache", QStringLiteral("Remove &Unavailable Offline URLs"),
          [this] { removeByOffline(false); });
  RemoveUrlInCache = add("RemoveUrlInCache", QStringLiteral("Remove Available &Offline URLs"),
                         [this] { removeByOffline(true); });
  ClearSearchResult = add("ClearSearchResult", QStringLiteral("&Clear Search Result"), [this] {
    stopStream();
    m_model->clear();
  });
  if (history) {
    m_menu->addSeparator();
    DeleteFromHistory = add("DeleteFromHistory", QStringLiteral("&Delete Selected From History"),
                            [this] { deleteSelected(); });
    DeleteAllFromHistory = add("DeleteAllFromHistory", QStringLiteral("Delete &All From History"),
                               [this] { deleteAll(); });
  }
  // Enabled states are worked out again each time the menu opens, rather than kept in step with
  // every change to the model.
  connect(m_menu, &QMenu::aboutToShow, this, &SearchPanel::updateMenu);
}

// Actions that act on the whole list need at least one row, and those that act on one row need a
// selection. Null actions are skipped, which covers the History-only ones on a Favorites panel.
void SearchPanel::updateMenu() {
  const bool rows = m_model->rowCount() > 0;
  const bool selected = selectedRow() >= 0;
  for (QAction *a :
       {OpenAll, RemoveUrlNotInCache, RemoveUrlInCache, ClearSearchResult, DeleteAllFromHistory})
    if (a)
      a->setEnabled(rows);
  for (QAction *a : {CopyUrlToClipboard, CopyTitleToClipboard, DeleteFromHistory})
    if (a)
      a->setEnabled(selected);
}

void SearchPanel::removeByOffline(bool available) {
  // A search still streaming would add back what is taken out now.
  stopStream();
  if (m_model->rowCount() > 0)
    m_list->scrollToTop();
  // Walks from the last row down, so removing a row never shifts a row that is still to be
  // checked.
  for (int row = m_model->rowCount() - 1; row >= 0; --row) {
    if (IsAvailableOffline(m_model->row(row).url) == available)
      m_model->removeRowAt(row);
  }
}

void SearchPanel::openAll() {
  const int count = m_model->rowCount();
  // Asks only when there are more than 50 rows: 50 rows open at once, while 51 call
  // confirmOpenAll(51). Declining opens nothing. Rows without an address, such as the no-result
  // row, are left out.
  if (count > 50 && !m_ctx.confirmOpenAll(count))
    return;
  QStringList urls;
  for (const SearchResultModel::Row &r : m_model->rows())
    if (!r.url.isEmpty())
      urls.append(r.url);
  if (!urls.isEmpty() && m_ctx.tabs)
    m_ctx.tabs->OpenUrlList(urls);
}

void SearchPanel::deleteSelected() {
  const int row = selectedRow();
  if (row < 0)
    return;
  // The row leaves the list even when there is no store or the row has no address to delete.
  if (m_ctx.history && !m_model->row(row).url.isEmpty())
    m_ctx.history->deleteUrl(m_model->row(row).url);
  m_model->removeRowAt(row);
}

void SearchPanel::deleteAll() {
  // Stops the stream first so that no later batch lands in the list after it has been cleared.
  stopStream();
  for (int row = m_model->rowCount() - 1; row >= 0; --row) {
    if (m_ctx.history && !m_model->row(row).url.isEmpty())
      m_ctx.history->deleteUrl(m_model->row(row).url);
  }
  m_model->clear();
}
