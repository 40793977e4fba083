#pragma once

#include <QWidget>

class QToolButton;

// The pair of arrows at the left end of the tab strip (updPgcWB). It only
// reports which arrow was clicked; what that does is the tab strip
// controller's. It never runs out: every click is a step of its own.
class TabScrollButtons : public QWidget {
  Q_OBJECT
public:
  explicit TabScrollButtons(QWidget *parent = nullptr);
  QSize sizeHint() const override;
  QToolButton *leftButton() const { return m_left; }
  QToolButton *rightButton() const { return m_right; }

signals:
  // -1 for the left arrow, +1 for the right one.
  void changingEx(int direction);

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  QToolButton *m_left;
  QToolButton *m_right;
};
