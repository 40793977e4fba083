/*
 * Holds the rows of a one-column result list. Each row shows its caption, its icon unless it is
 * the no-result row, and a caption-plus-address tooltip, and gives out its address under
 * Qt::UserRole. Rows arrive in batches through add. Each batch is sorted by caption, ignoring
 * case, and merged into the rows already held, and persistent indexes are moved so that a
 * selection follows its row. addNoResult appends at the end without sorting, while removeRowAt and
 * clear send the remove and reset notifications that views need.
 */
#include "navbar/SearchResultModel.h"

#include <algorithm>

namespace {
bool byCaption(const SearchResultModel::Row &a, const SearchResultModel::Row &b) {
  return a.caption.compare(b.caption, Qt::CaseInsensitive) < 0;
}
} // namespace

int SearchResultModel::rowCount(const QModelIndex &parent) const {
  // A flat list: no index has children, so only the invisible root reports rows.
  return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SearchResultModel::data(const QModelIndex &index, int role) const {
  // Invalid or out-of-range indexes give an empty value for every role.
  if (!index.isValid() || index.row() >= m_rows.size())
    return {};
  const Row &r = m_rows.at(index.row());
  switch (role) {
  case Qt::DisplayRole:
    return r.caption;
  case Qt::DecorationRole:
    return r.noResult ? QVariant() : QVariant(r.icon);
  case Qt::ToolTipRole:
    return r.url.isEmpty() ? QVariant() : QVariant(r.caption + u'\n' + r.url);
  case Qt::UserRole:
    return r.url;
  default:
    return {};
  }
}

QVariant SearchResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
    return HeaderText;
  return {};
}

void SearchResultModel::add(QList<Row> rows) {
  if (rows.isEmpty())
    return;
  // A stable sort keeps rows with equal captions in the order they arrived.
  std::stable_sort(rows.begin(), rows.end(), byCaption);
  // The first batch goes in as a plain insert. Only later batches need the merge and the layout
  // change.
  if (m_rows.isEmpty()) {
    beginInsertRows({}, 0, int(rows.size()) - 1);
    m_rows = std::move(rows);
    endInsertRows();
    return;
  }
  // Later batches merge in: the rows already shown keep their order, and
  // the selection stays on the row it was on.
  emit layoutAboutToBeChanged();
  QList<Row> merged;
  merged.reserve(m_rows.size() + rows.size());
  QList<int> moved(m_rows.size());
  qsizetype a = 0, b = 0;
  while (a < m_rows.size() || b < rows.size()) {
    // Takes the held row unless the new one sorts strictly before it, so on equal captions the
    // held rows come first. Held [a, c] and new [b, c] give a, b, held c, new c, and moved = [0,
    // 2].
    if (b == rows.size() || (a < m_rows.size() && !byCaption(rows.at(b), m_rows.at(a)))) {
      moved[a] = int(merged.size());
      merged.append(std::move(m_rows[a++]));
    } else {
      merged.append(std::move(rows[b++]));
    }
  }
  m_rows = std::move(merged);
  const QModelIndexList before = persistentIndexList();
  QModelIndexList after;
  for (const QModelIndex &i : before)
    after << index(i.row() < moved.size() ? moved.at(i.row()) : i.row(), i.column());
  changePersistentIndexList(before, after);
  emit layoutChanged();
}

void SearchResultModel::addNoResult(const QString &caption) {
  beginInsertRows({}, int(m_rows.size()), int(m_rows.size()));
  m_rows.append({caption, QString(), QIcon(), true, {}});
  endInsertRows();
}

void SearchResultModel::clear() {
  beginResetModel();
  m_rows.clear();
  endResetModel();
}

void SearchResultModel::removeRowAt(int row) {
  if (row < 0 || row >= m_rows.size())
    return;
  beginRemoveRows({}, row, row);
  m_rows.removeAt(row);
  endRemoveRows();
}
