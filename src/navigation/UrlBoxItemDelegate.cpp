/*
 * Paints each entry of the address box's drop-down list by hand. It fills the background, draws
 * the icon UrlIcon::For picks for the address, then draws the address elided at the right.
 * sizeHint asks for the icon, the gaps and the full text width.
 */
#include "navigation/UrlBoxItemDelegate.h"

#include "navigation/UrlIcon.h"

#include <QPainter>

namespace {
constexpr int kIconLeft = 4;
constexpr int kIconSize = 16;
constexpr int kTextGap = 6;
constexpr int kTextLeftWithoutIcon = 16;
} // namespace

UrlBoxItemDelegate::UrlBoxItemDelegate(std::function<bool(const QString &)> available,
                                       QObject *parent)
    : QStyledItemDelegate(parent), m_available(std::move(available)) {}

void UrlBoxItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const {
  const QString url = index.data(Qt::DisplayRole).toString();
  const QPalette &pal = option.palette;
  const bool selected = option.state & QStyle::State_Selected;
  const QRect r = option.rect;

  // save and restore keep the font and pen set below from carrying over to the next item painted.
  painter->save();
  painter->fillRect(r, selected ? pal.highlight() : pal.base());
  QColor text = pal.color(selected ? QPalette::HighlightedText : QPalette::Text);
  // The grey replaces the highlighted colour too, so an unavailable entry stays grey when
  // selected. An unset m_available leaves every entry in normal colours.
  if (m_available && !m_available(url))
    text = pal.color(QPalette::Dark); // the button-shadow grey

  int textLeft = r.left() + kTextLeftWithoutIcon;
  const QIcon icon = UrlIcon::For(url);
  if (!icon.isNull()) {
    const QRect iconRect(r.left() + kIconLeft, r.top() + (r.height() - kIconSize) / 2, kIconSize,
                         kIconSize);
    icon.paint(painter, iconRect);
    // With the 16-pixel icon 4 pixels in, iconRect.right() is left + 19, so the text starts at
    // left + 26; without an icon it starts at left + 16.
    textLeft = iconRect.right() + 1 + kTextGap;
  }
  const QRect textRect(textLeft, r.top(), qMax(0, r.right() - textLeft), r.height());
  painter->setFont(option.font);
  painter->setPen(text);
  painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    option.fontMetrics.elidedText(url, Qt::ElideRight, textRect.width()));
  painter->restore();
}

QSize UrlBoxItemDelegate::sizeHint(const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const {
  const QString url = index.data(Qt::DisplayRole).toString();
  // 16 pixels as the list was designed for; a larger font gets the room it needs.
  return {kIconLeft + kIconSize + kTextGap + option.fontMetrics.horizontalAdvance(url) + 4,
          qMax(kItemHeight, option.fontMetrics.height())};
}
