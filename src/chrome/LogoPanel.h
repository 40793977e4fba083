#pragma once

#include <QWidget>

class QAction;
class QTimer;
class QToolButton;

// The busy animation: turns while pages load, still otherwise.
class Throbber : public QWidget {
  Q_OBJECT
public:
  explicit Throbber(QWidget *parent = nullptr);
  bool isActive() const { return m_active; }
  void setActive(bool active);
  QSize sizeHint() const override { return {26, 26}; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QTimer *m_timer;
  bool m_active = false;
  int m_step = 0;
};

// The panel right of the bands: the busy animation and the three buttons
// that close tabs. Below two rows of bands the buttons sit under the
// animation; with one row they move beside it.
class LogoPanel : public QWidget {
  Q_OBJECT
public:
  // The buttons run these actions and show their hints.
  LogoPanel(QAction *closeCurrent, QAction *closeUnavailable, QAction *closeAllExceptLocked,
            QWidget *parent = nullptr);

  Throbber *throbber() const { return Animate_Active; }
  QSize sizeHint() const override;

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  QToolButton *button(const char *name, QAction *action);
  void place();

  Throbber *Animate_Active;
  QWidget *pnlCloseBtns;
};
