#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

// Where each tab of the strip goes: tab widths from their text widths, one
// scrolling row or several wrapped rows, the row next to the pages holding
// the active tab, hit testing and the scroll limits. Plain arithmetic over
// widths the caller measured, so it runs without a display. Coordinates are
// the strip's own, (0, 0) at its top-left corner.
class TabStripLayout {
public:
  // Pages below the strip (tabs at the top) or above it (tabs at the bottom):
  // the row holding the active tab is always the one next to the pages.
  enum Side { Top, Bottom };

  // Room around a tab's icon and text: icon at kIconLeft, text kIconGap
  // after the icon, and kActiveShift more for the active tab, whose content
  // is shifted right.
  static constexpr int kIconLeft = 4;
  static constexpr int kIconGap = 5;
  static constexpr int kActiveShift = 4;
  static constexpr int kTextRight = 6;
  static int TabWidth(int textWidth, int iconWidth);

  // --- the tabs, in tab order ---
  void setTextWidths(const QList<int> &widths);
  void setTextWidth(int index, int width);
  void insertTab(int index, int textWidth);
  void removeTab(int index);
  void moveTab(int from, int to);
  int count() const { return m_text.size(); }

  // --- the strip ---
  void setIconWidth(int width);
  void setRowHeight(int height);
  void setStripWidth(int width);
  // Width kept free at the strip's left end (the scroll buttons) while the
  // single row overflows.
  void setLeadingWidth(int width);
  // Width of the strip's own scroll arrows at its right end.
  void setArrowsWidth(int width);
  void setMultiLine(bool multiLine);
  void setSide(Side side);
  void setActive(int index);

  int rowHeight() const { return m_rowHeight; }
  bool multiLine() const { return m_multiLine; }
  int active() const { return m_active; }

  // --- results ---
  int tabWidth(int index) const;
  int rowCount() const;
  int height() const { return rowCount() * m_rowHeight; }
  int rowOf(int index) const;        // the wrapped row, 0 first (in tab order)
  int activeRow() const;             // the row holding the active tab, -1 for none
  int displayRowOf(int index) const; // 0 the strip's top row
  // The tab's rectangle; empty for a tab scrolled out of the single row. A
  // tab cut by the scroll arrows keeps its full width: draw it clipped to
  // visibleRect().
  QRect tabRect(int index) const;
  QRect visibleRect() const;            // where tabs show (without scroll buttons and arrows)
  int indexAt(const QPoint &pos) const; // -1 over no tab

  // Single row only: whether the tabs need more than the strip's width (and
  // the arrows show), and the first tab shown.
  bool overflows() const;
  QRect arrowsRect() const; // empty without overflow
  int firstVisible() const;
  int maxFirstVisible() const;
  void setFirstVisible(int index); // clamped to 0..maxFirstVisible
  bool scrollBy(int tabs);         // true when the first visible tab changed
  // Scrolls the least so the tab shows whole (or starts at the left when it
  // is wider than the strip).
  void ensureVisible(int index);

private:
  void layout() const;
  int availableWidth() const; // single row: width left for the tabs

  QList<int> m_text;
  int m_iconWidth = 16;
  int m_rowHeight = 24;
  int m_stripWidth = 0;
  int m_leading = 0;
  int m_arrows = 32;
  bool m_multiLine = false;
  Side m_side = Top;
  int m_active = -1;
  mutable int m_first = 0; // kept within the limits by layout()

  // Computed by layout() when dirty.
  mutable bool m_dirty = true;
  mutable QList<int> m_x;        // left of each tab, within its row
  mutable QList<int> m_row;      // wrapped row of each tab
  mutable QList<int> m_rowStart; // first tab of each row
  mutable int m_total = 0;       // single row: all widths added
  mutable int m_maxFirst = 0;
};
