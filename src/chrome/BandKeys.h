#pragma once

#include <QObject>
#include <QPointer>

class CoolBar;
class QAbstractButton;
class QShortcut;
class QWidget;

// The bands' buttons for the keyboard: F10 puts the focus on the first
// button of the first band; Left and Right move along the band, Up and Down
// to the band above or below; Enter or Space presses the button (a menu
// button drops its menu; Alt+Down drops the menu of a button that also has
// a click of its own); Esc or F10 gives the focus back to where it was, the
// page or a field. The buttons stay out of the Tab order, so
// Tab keeps moving between the page and the fields.
class BandKeys : public QObject {
  Q_OBJECT
public:
  BandKeys(CoolBar *coolBar, QWidget *window);

  // F10: the first button of the first band shown.
  void enter();
  bool isActive() const { return !m_current.isNull(); }

private:
  bool eventFilter(QObject *watched, QEvent *event) override;
  // The buttons a user can reach, band by band in rows from the top, each
  // band's from the left.
  QList<QList<QAbstractButton *>> stops() const;
  void focusStop(QAbstractButton *button);
  void leave(bool restoreFocus);
  void press(QAbstractButton *button);

  CoolBar *m_coolBar;
  QWidget *m_window;
  QShortcut *m_shortcut;
  QPointer<QAbstractButton> m_current;
  QPointer<QWidget> m_before;
};
