/*
 * Paints the status bar's small pictures with QPainter on transparent 16-pixel pixmaps, each at
 * the application's pixel ratio. A page sheet, five privacy and connection images and five zone
 * images are each drawn on the first call to their getter and kept in function statics, so later
 * calls return the same pictures. Shared helpers draw a globe, an eye and a padlock. Each indexed
 * getter returns an empty pixmap for any index outside 0 to 4.
 */
#include "chrome/StatusImages.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <array>

namespace {
constexpr int kSize = 16;

// At the scale of the sharpest screen, so a high-density screen gets every
// pixel drawn rather than stretched.
template <class Draw> QPixmap paint(Draw draw) {
  const qreal scale = qMax<qreal>(1.0, qApp->devicePixelRatio());
  // At ratio 2 this is 32x32 device pixels that still lay out as 16x16.
  QPixmap pm(QSize(kSize, kSize) * scale);
  pm.setDevicePixelRatio(scale);
  // A new pixmap's contents are undefined, so it is cleared before drawing.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  draw(p);
  return pm;
}

void globe(QPainter &p, const QColor &sea, const QColor &lines) {
  const QRectF r(1.5, 1.5, 13, 13);
  p.setPen(QPen(lines, 1));
  p.setBrush(sea);
  p.drawEllipse(r);
  p.setBrush(Qt::NoBrush);
  // A narrow ellipse inside the disc stands for the meridians; the line is the equator.
  p.drawEllipse(QRectF(5, 1.5, 6, 13));
  p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
}

void eye(QPainter &p, const QColor &iris) {
  QPainterPath lid;
  lid.moveTo(1, 8);
  // Two curves through the same corners, one bowed up and one bowed down, make an almond-shaped
  // lid.
  lid.quadTo(8, 1, 15, 8);
  lid.quadTo(8, 15, 1, 8);
  p.setPen(QPen(QColor(60, 60, 60), 1));
  p.setBrush(Qt::white);
  p.drawPath(lid);
  p.setBrush(iris);
  p.drawEllipse(QPointF(8, 8), 2.6, 2.6);
}

void padlock(QPainter &p) {
  p.setPen(QPen(QColor(90, 70, 20), 1.6));
  p.setBrush(Qt::NoBrush);
  // Angles are in sixteenths of a degree, so 0 to 180*16 is the upper half: the shackle.
  p.drawArc(QRectF(4.5, 1.5, 7, 8), 0, 180 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(220, 170, 40));
  p.drawRoundedRect(QRectF(3, 6.5, 10, 8), 1.5, 1.5);
}

QPixmap drawPrivacy(int index) {
  return paint([index](QPainter &p) {
    // The cases match the index constants, which privacy() passes in from 0 to 4.
    switch (index) {
    case StatusImages::PrivacyImpacted:
      eye(p, QColor(40, 90, 170));
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(210, 40, 30)); // a warning dot: something was restricted
      p.drawEllipse(QRectF(9.5, 9.5, 6, 6));
      break;
    case StatusImages::PrivacyClear:
      eye(p, QColor(140, 140, 140));
      break;
    case StatusImages::Lock:
      padlock(p);
      break;
    case StatusImages::Offline:
      globe(p, QColor(200, 200, 200), QColor(120, 120, 120));
      p.setPen(QPen(QColor(200, 30, 30), 2));
      // A red diagonal over the grey globe marks offline.
      p.drawLine(QPointF(3, 3), QPointF(13, 13));
      break;
    case StatusImages::Online:
      globe(p, QColor(120, 180, 240), QColor(30, 80, 150));
      break;
    }
  });
}

QPixmap drawZone(int zone) {
  return paint([zone](QPainter &p) {
    switch (zone) {
    // Cases 0 to 4 follow the zone numbers that zone() passes in.
    case 0: // a monitor on its stand
      p.setPen(QPen(QColor(60, 60, 60), 1));
      p.setBrush(QColor(120, 180, 230));
      p.drawRect(QRectF(1.5, 2.5, 13, 9));
      p.setBrush(QColor(90, 90, 90));
      p.drawRect(QRectF(5.5, 12.5, 5, 2));
      break;
    case 1: // three linked machines
      p.setPen(QPen(QColor(60, 60, 60), 1));
      p.drawLine(QPointF(8, 5), QPointF(8, 11));
      p.drawLine(QPointF(3, 11), QPointF(13, 11));
      p.setBrush(QColor(110, 170, 110));
      p.drawRect(QRectF(5.5, 1.5, 5, 4));
      p.drawRect(QRectF(0.5, 10.5, 5, 4));
      p.drawRect(QRectF(10.5, 10.5, 5, 4));
      break;
    case 2: { // a green tick
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(40, 160, 70));
      p.drawEllipse(QRectF(1, 1, 14, 14));
      p.setPen(QPen(Qt::white, 2));
      p.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 10.5), QPointF(11.5, 5)}));
      break;
    }
    case 3:
      globe(p, QColor(120, 180, 240), QColor(30, 80, 150));
      break;
    case 4: // no entry
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(200, 30, 30));
      p.drawEllipse(QRectF(1, 1, 14, 14));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(3.5, 6.5, 9, 3));
      break;
    }
  });
}
} // namespace

QPixmap StatusImages::page() {
  // Function-local static: drawn on the first call, at the pixel ratio of that moment, and
  // returned from then on.
  static const QPixmap pm = paint([](QPainter &p) {
    QPainterPath sheet;
    sheet.moveTo(3.5, 1.5);
    sheet.lineTo(9.5, 1.5);
    sheet.lineTo(12.5, 4.5);
    sheet.lineTo(12.5, 14.5);
    sheet.lineTo(3.5, 14.5);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    p.setPen(QPen(QColor(70, 120, 200), 1));
    // Four text lines at y 6.5, 8.5, 10.5 and 12.5; the half pixel puts a 1-pixel pen on a single
    // row.
    for (int y = 6; y <= 12; y += 2)
      p.drawLine(QPointF(5, y + 0.5), QPointF(11, y + 0.5));
  });
  return pm;
}

QPixmap StatusImages::privacy(int index) {
  // The five images are drawn together on the first call.
  static const std::array<QPixmap, 5> images = [] {
    std::array<QPixmap, 5> a;
    for (int i = 0; i < 5; ++i)
      a[i] = drawPrivacy(i);
    return a;
  }();
  // Outside 0 to 4 the result is a null pixmap.
  return (index >= 0 && index < 5) ? images[index] : QPixmap();
}

QPixmap StatusImages::zone(int zone) {
  static const std::array<QPixmap, 5> images = [] {
    std::array<QPixmap, 5> a;
    for (int i = 0; i < 5; ++i)
      a[i] = drawZone(i);
    return a;
  }();
  return (zone >= 0 && zone < 5) ? images[zone] : QPixmap();
}
