/*
 * Draws the ten tab icons with QPainter rather than loading images. icon() builds the whole set on
 * its first call, each icon from a 1:1 and a 2:1 pixmap of the same drawing, and returns entries
 * from that cached set.
 */
#include "tabs/TabIcons.h"

#include <QPainter>
#include <QPixmap>
#include <array>

namespace {
// Drawn at the screen's scale as well as at 1:1, so the picture stays sharp
// on a high-density screen.
QPixmap draw(int index, qreal scale) {
  const int s = 16;
  // At scale 2.0 the pixmap is 32×32 pixels, and the device pixel ratio lets the painter keep
  // working in 16×16 logical units.
  QPixmap pm(QSize(s, s) * scale);
  pm.setDevicePixelRatio(scale);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(2.5, 2.5, s - 5, s - 5);
  if (index == 7) {
    // A padlock: shackle and body.
    p.setPen(QPen(QColor(90, 70, 20), 1.6));
    p.drawArc(QRectF(4.5, 1.5, 7, 8), 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 170, 40));
    p.drawRoundedRect(QRectF(3, 6.5, 10, 8), 1.5, 1.5);
    return pm;
  }
  p.setPen(QPen(QColor(90, 90, 90), 1.2));
  p.setBrush(Qt::white);
  p.drawEllipse(r);
  if (index == 8) {
    p.setPen(QPen(QColor(200, 40, 40), 2));
    p.drawLine(QPointF(5, 5), QPointF(11, 11));
    p.drawLine(QPointF(11, 5), QPointF(5, 11));
    return pm;
  }
  if (index == 9) {
    p.setPen(QPen(QColor(210, 120, 0), 2));
    p.drawLine(QPointF(8, 4.5), QPointF(8, 8.5));
    p.drawPoint(QPointF(8, 11));
    return pm;
  }
  if (index >= 1 && index <= 5) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 110, 210));
    // Angles are in sixteenths of a degree, the pie starts at twelve o'clock and a negative span
    // runs clockwise, so index 3 fills 3×72 = 216 degrees and index 5 the full circle.
    p.drawPie(r, 90 * 16, -index * 72 * 16); // one fifth of the circle per step
  } else if (index == 6) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 160, 70));
    p.drawEllipse(r);
  }
  return pm;
}
} // namespace

QIcon TabIcons::icon(int index) {
  static const std::array<QIcon, Count> icons = [] {
    std::array<QIcon, Count> a;
    for (int i = 0; i < Count; ++i) {
      a[i].addPixmap(draw(i, 1.0));
      a[i].addPixmap(draw(i, 2.0));
    }
    return a;
  }();
  // An index outside 0..9 gets an empty icon instead of reading past the array.
  return (index >= 0 && index < Count) ? icons[index] : QIcon();
}
