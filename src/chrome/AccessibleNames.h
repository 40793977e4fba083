#pragma once

#include <QObject>

class QWidget;

// Gives every control a screen reader can land on a name to speak, in every
// window of the program: a button shown by its picture alone speaks its
// hint, a field speaks the label before it, and the few controls with
// neither have names of their own (translated like every other text).
// Names the code sets itself are never replaced.
class AccessibleNames : public QObject {
  Q_OBJECT
public:
  // Once per program; later calls do nothing.
  static void install();

  // The name `widget` gets when it has none; empty when nothing fits.
  static QString nameFor(const QWidget *widget);

private:
  using QObject::QObject;
  bool eventFilter(QObject *watched, QEvent *event) override;
};
