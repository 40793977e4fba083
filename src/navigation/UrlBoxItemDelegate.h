#pragma once

#include <QStyledItemDelegate>

#include <functional>

// Draws the entries of the address box's list: the entry's icon 4 pixels
// from the left, centred, and its address 6 pixels right of the icon, in
// grey when `available` says the address cannot be shown offline.
class UrlBoxItemDelegate : public QStyledItemDelegate {
public:
  UrlBoxItemDelegate(std::function<bool(const QString &url)> available, QObject *parent);

  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override;
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

  static constexpr int kItemHeight = 16;

private:
  std::function<bool(const QString &url)> m_available;
};
