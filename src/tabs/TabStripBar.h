#pragma once

#include "tabs/TabStripLayout.h"

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QStaticText>
#include <QWidget>

class QTabBar;
class QToolButton;
class TovPageControl;

// The visible tab strip of a TovPageControl: draws the tabs of the page
// control's (hidden) tab bar in its colours, with hot tracking and the
// strip's own scroll arrows, and hands mouse, drag and drop to the page
// control. Text widths are measured once per text and font, never per paint.
class TabStripBar : public QWidget {
public:
  static constexpr int kIconSize = 16;
  static constexpr char kTabMimeType[] = "application/x-kovra-tabsheet";

  TabStripBar(QTabBar *model, TovPageControl *owner);

  TabStripLayout &layout() { return m_layout; }
  // Brings the measured texts and icons up to the model's; cheap when
  // nothing changed.
  void sync() const;
  int heightForStripWidth(int width);
  void setLeadingWidget(QWidget *widget);
  void placeChildren();
  int hotTab() const { return m_hot; }

  // The model's notifications.
  void modelTabInserted(int index);
  void modelTabRemoved(int index);
  void modelChanged();
  // Held, model changes are measured at the next sync (drawing, a question
  // about a point, or the release) instead of at once.
  void setHeld(bool held);

protected:
  bool event(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void changeEvent(QEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;

private:
  struct Entry {
    QString text;      // the model's text, "&" doubled
    QStaticText shown; // what is drawn, "&&" back to "&"
    int width = -1;
    qint64 iconKey = -1;
    QPixmap icon;
  };
  void drawTab(QPainter &p, int index, bool active) const;
  void setHot(int index);
  void scroll(int tabs);
  void press(QMouseEvent *event);
  void afterSync(int heightBefore, bool overflowBefore) const;

  QTabBar *m_model;
  TovPageControl *m_owner;
  mutable TabStripLayout m_layout;
  mutable QList<Entry> m_entries;
  QToolButton *m_left;
  QToolButton *m_right;
  QPointer<QWidget> m_leading;
  int m_hot = -1;
  bool m_held = false;
  QPoint m_pressPos;
  int m_pressTab = -1;
};
