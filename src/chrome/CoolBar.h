#pragma once

#include "chrome/ToolBarLayout.h"

#include <QHash>
#include <QWidget>

class QToolBar;
class CoolBarGrip;

// The band container at the top of the window: each band holds one tool bar,
// rows start at bands with a break, and every band but a row's last keeps its
// own width (the last one takes the rest of the row). Unlocked, each band
// shows a gripper: dragging it sideways resizes the band before it, dragging
// it to another row moves the band there. Locked, the grippers go and the
// bands stay where they are.
class CoolBar : public QWidget {
  Q_OBJECT
public:
  explicit CoolBar(QWidget *parent = nullptr);

  // Appends a band; the bar becomes the cool bar's child.
  void addBand(QToolBar *bar, int minHeight);
  QToolBar *band(const QString &name) const;
  QList<QToolBar *> bars() const;           // band order
  int bandIndex(const QString &name) const; // -1 when no band has it

  ToolBarLayout::Bands bandLayout() const;
  void applyBandLayout(const ToolBarLayout::Bands &bands);
  void moveBand(int from, int to);
  void setBandWidth(const QString &name, int width);
  void setBandBreak(const QString &name, bool brk);

  bool isBandVisible(const QString &name) const;
  void setBandVisible(const QString &name, bool visible);

  // A double click on a gripper: the band takes its whole row, the others
  // in the row shrink to their least; again, and the row is as it was.
  void toggleBandMaximized(const QString &name);

  bool isLocked() const { return m_locked; }
  void setLocked(bool locked);

  // The rectangle the band's tool bar was given, in cool bar coordinates.
  QRect bandRect(const QString &name) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

signals:
  // The bands were moved or resized by hand.
  void bandsChanged();

protected:
  void resizeEvent(QResizeEvent *event) override;
  bool event(QEvent *event) override;

private:
  friend class CoolBarGrip;
  struct Item {
    QToolBar *bar = nullptr;
    CoolBarGrip *grip = nullptr;
    int width = 580;
    bool brk = false;
    bool visible = true;
    int minHeight = 22;
  };
  QVector<QVector<int>> rows() const; // visible band indexes, row by row
  int rowHeight(const QVector<int> &row) const;
  int totalHeight() const;
  void relayout();
  int indexOf(const CoolBarGrip *grip) const;
  void gripDragged(CoolBarGrip *grip, int dx);
  void gripDropped(CoolBarGrip *grip, int y);
  int leastWidth(const Item &item) const;

  QVector<Item> m_items;
  bool m_locked = false;
  // The maximised band and its row's widths before, to go back to.
  QString m_maximized;
  QHash<QString, int> m_beforeMaximized;
};
