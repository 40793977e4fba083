#include "navbar/SearchResultModel.h"

#include <algorithm>

namespace {
bool byCaption(const SearchResultModel::Row &a, const SearchResultModel::Row &b) {
  return a.caption.compare(b.caption, Qt::CaseInsensitive) < 0;
}
} // namespace

int SearchResultModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SearchResultModel::data(const QModelIndex &index, int role) const {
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
  std::stable_sort(rows.begin(), rows.end(), byCaption);
  if (m_rows.isEmpty()) {
    beginInsertRows({}, 0, int(rows.size()) - 1);
    m_rows = std::move(rows);
    endInsertRows();
    return;
  }
  // Later batches merge in: the rows already shown keep their order.
  emit layoutAboutToBeChanged();
  QList<Row> merged;
  merged.reserve(m_rows.size() + rows.size());
  std::merge(std::make_move_iterator(m_rows.begin()), std::make_move_iterator(m_rows.end()),
             std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()),
             std::back_inserter(merged), byCaption);
  m_rows = std::move(merged);
  emit layoutChanged();
}

void SearchResultModel::addNoResult(const QString &caption) {
  beginInsertRows({}, int(m_rows.size()), int(m_rows.size()));
  m_rows.append({caption, QString(), QIcon(), true});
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
