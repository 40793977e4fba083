#pragma once

#include <QPoint>
#include <QRect>
#include <QVector>

// Where the main window comes back: plain rules over the monitors' rectangles,
// so they can be checked with any monitor arrangement.
namespace WindowPlacement {
struct Result {
  QRect bounds;   // outer rectangle of the normal state
  bool maximized; // maximised on the monitor that holds `bounds`
};

// `centre` is the saved centre point, `maximized` the saved state, `bounds`
// the saved outer rectangle of the normal state; `screens` the monitors'
// rectangles with `primary` indexing the primary one.
//  - A centre on no monitor: maximised on the primary monitor.
//  - Maximised: the bounds moved so their centre is the saved centre, so the
//    window maximises on the monitor that holds it.
//  - Normal: the bounds as saved while the monitors cover them; otherwise
//    they are moved (and shrunk when larger) onto the centre's monitor, so a
//    window never comes back out of reach.
// Without monitors the saved values stand.
Result Place(QPoint centre, bool maximized, const QRect &bounds, const QVector<QRect> &screens,
             int primary);

// `r` moved the least distance into `screen`, its size capped to the screen's.
QRect FitInto(QRect r, const QRect &screen);

// Half of a length, rounded to the nearest integer, halves to even.
int HalfRounded(int length);
} // namespace WindowPlacement
