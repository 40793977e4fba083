/*
 * Computes where each tab of the strip goes from text widths the caller measured. Each setter that
 * changes geometry marks the cached result dirty, and every query calls layout() first, which
 * rebuilds the tab offsets, wrapped rows, total width and scroll limit only when dirty. A single
 * row scrolls by the index of its first visible tab, kept within 0..m_maxFirst. With several rows,
 * the rows are turned so the active tab's row touches the pages. Row height, side and active tab
 * are not part of the cached result, so their setters leave it clean.
 */
#include "tabs/TabStripLayout.h"

#include <QtGlobal>

// Example: text 50 with a 16-pixel icon gives 4 + 16 + 5 + 50 + 4 + 6 = 85; a negative text width
// counts as 0.
int TabStripLayout::TabWidth(int textWidth, int iconWidth) {
  // The active tab's content moves right by kActiveShift; every tab keeps
  // room for it so switching tabs never moves the others.
  return kIconLeft + iconWidth + kIconGap + qMax(0, textWidth) + kActiveShift + kTextRight;
}

void TabStripLayout::setTextWidths(const QList<int> &widths) {
  m_text = widths;
  m_dirty = true;
}

void TabStripLayout::setTextWidth(int index, int width) {
  // An unchanged width returns before marking dirty, so repeated syncs do not force a relayout.
  if (index < 0 || index >= m_text.size() || m_text[index] == width)
    return;
  m_text[index] = width;
  m_dirty = true;
}

void TabStripLayout::insertTab(int index, int textWidth) {
  // An out-of-range index is clamped, so the tab is prepended or appended instead of rejected.
  m_text.insert(qBound(0, index, int(m_text.size())), textWidth);
  m_dirty = true;
}

void TabStripLayout::removeTab(int index) {
  if (index < 0 || index >= m_text.size())
    return;
  m_text.removeAt(index);
  m_dirty = true;
}

void TabStripLayout::moveTab(int from, int to) {
  if (from < 0 || from >= m_text.size() || to < 0 || to >= m_text.size() || from == to)
    return;
  m_text.move(from, to);
  m_dirty = true;
}

void TabStripLayout::setIconWidth(int width) {
  m_iconWidth = qMax(0, width);
  m_dirty = true;
}
void TabStripLayout::setRowHeight(int height) {
  m_rowHeight = qMax(1, height);
}
void TabStripLayout::setStripWidth(int width) {
  if (m_stripWidth != qMax(0, width)) {
    m_stripWidth = qMax(0, width);
    m_dirty = true;
  }
}
void TabStripLayout::setLeadingWidth(int width) {
  m_leading = qMax(0, width);
  m_dirty = true;
}
void TabStripLayout::setArrowsWidth(int width) {
  m_arrows = qMax(0, width);
  m_dirty = true;
}
void TabStripLayout::setMultiLine(bool multiLine) {
  if (m_multiLine != multiLine) {
    m_multiLine = multiLine;
    m_dirty = true;
  }
}
void TabStripLayout::setSide(Side side) {
  m_side = side;
}
void TabStripLayout::setActive(int index) {
  m_active = index;
}

int TabStripLayout::tabWidth(int index) const {
  return (index >= 0 && index < m_text.size()) ? TabWidth(m_text[index], m_iconWidth) : 0;
}

int TabStripLayout::availableWidth() const {
  layout();
  // Without overflow neither the leading widget nor the arrows take room, so the whole strip is
  // available.
  if (!overflows())
    return m_stripWidth;
  return qMax(0, m_stripWidth - m_leading - m_arrows);
}

void TabStripLayout::layout() const {
  if (!m_dirty)
    return;
  m_dirty = false;
  const int n = m_text.size();
  m_x.resize(n);
  m_row.resize(n);
  // Row 0 always exists, even with no tabs, so rowCount() is at least 1 and height() at least one
  // row.
  m_rowStart = {0};
  m_total = 0;
  int x = 0;
  int row = 0;
  for (int i = 0; i < n; ++i) {
    const int w = tabWidth(i);
    // A tab wider than the strip still gets a row of its own.
    if (m_multiLine && x > 0 && x + w > m_stripWidth) {
      ++row;
      x = 0;
      m_rowStart.append(i);
    }
    m_x[i] = x;
    m_row[i] = row;
    x += w;
    m_total += w;
  }
  m_maxFirst = 0;
  // Example: strip 200, leading 20, arrows 32 gives avail 148; four 85-wide tabs total 340 at x 0,
  // 85, 170, 255; f=2 leaves 170 > 148, f=3 leaves 85, so m_maxFirst is 3.
  if (!m_multiLine && m_total > m_stripWidth) {
    // The first tab from which the rest fits; at worst the last one.
    const int avail = qMax(0, m_stripWidth - m_leading - m_arrows);
    m_maxFirst = n - 1;
    for (int f = 0; f < n; ++f)
      if (m_total - m_x[f] <= avail) {
        m_maxFirst = f;
        break;
      }
  }
  // Clamps a first tab chosen under the old widths to the new limit, so removing or narrowing tabs
  // cannot leave the row scrolled past its end.
  m_first = qBound(0, m_first, m_maxFirst);
}

int TabStripLayout::rowCount() const {
  layout();
  return m_rowStart.size();
}

int TabStripLayout::rowOf(int index) const {
  layout();
  return (index >= 0 && index < m_row.size()) ? m_row[index] : -1;
}

int TabStripLayout::activeRow() const {
  return rowOf(m_active);
}

int TabStripLayout::displayRowOf(int index) const {
  const int row = rowOf(index);
  if (row < 0)
    return -1;
  const int rows = rowCount();
  // Without an active tab, rows keep their wrapped order: the last row is treated as active for
  // Top, the first for Bottom.
  const int active = activeRow() < 0 ? (m_side == Top ? rows - 1 : 0) : activeRow();
  // The rows turn as a whole, keeping their order, until the active one
  // touches the pages: the bottom row for top tabs, the top row otherwise.
  return m_side == Top ? (row + rows - 1 - active) % rows : (row - active + rows) % rows;
}

QRect TabStripLayout::tabRect(int index) const {
  layout();
  if (index < 0 || index >= m_text.size())
    return QRect();
  const int w = tabWidth(index);
  if (m_multiLine)
    return QRect(m_x[index], displayRowOf(index) * m_rowHeight, w, m_rowHeight);
  if (index < m_first)
    return QRect();
  const QRect visible = visibleRect();
  // Offsets are measured from the first visible tab, so scrolling shifts every tab left by that
  // tab's x.
  const int left = visible.left() + m_x[index] - m_x[m_first];
  if (left > visible.right())
    return QRect();
  return QRect(left, 0, w, m_rowHeight);
}

QRect TabStripLayout::visibleRect() const {
  layout();
  if (overflows())
    return QRect(m_leading, 0, availableWidth(), m_rowHeight);
  return QRect(0, 0, m_stripWidth, height());
}

int TabStripLayout::indexAt(const QPoint &pos) const {
  layout();
  if (!visibleRect().contains(pos))
    return -1;
  if (m_multiLine) {
    // Row height is at least 1 (setRowHeight), so this division is defined.
    const int display = pos.y() / m_rowHeight;
    const int rows = rowCount();
    // Back from the shown row to the wrapped one.
    int row = -1;
    // displayRowOf maps wrapped rows to shown ones; this searches that mapping backwards through
    // each row's first tab.
    for (int r = 0; r < rows && row < 0; ++r)
      if (displayRowOf(m_rowStart[r]) == display)
        row = r;
    if (row < 0 || m_rowStart[row] >= m_text.size())
      return -1;
    const int end = row + 1 < rows ? m_rowStart[row + 1] : m_text.size();
    for (int i = m_rowStart[row]; i < end; ++i)
      if (pos.x() >= m_x[i] && pos.x() < m_x[i] + tabWidth(i))
        return i;
    return -1;
  }
  // Turns a strip x into an x along the unscrolled row, undoing the leading width and the scroll
  // offset.
  const int offset = pos.x() - visibleRect().left() + (m_text.isEmpty() ? 0 : m_x[m_first]);
  for (int i = m_first; i < m_text.size(); ++i)
    if (offset >= m_x[i] && offset < m_x[i] + tabWidth(i))
      return i;
  return -1;
}

bool TabStripLayout::overflows() const {
  layout();
  return !m_multiLine && m_total > m_stripWidth;
}

QRect TabStripLayout::arrowsRect() const {
  if (!overflows())
    return QRect();
  // The arrows sit at the strip's right end; the leading width is at the left.
  return QRect(m_stripWidth - m_arrows, 0, m_arrows, m_rowHeight);
}

int TabStripLayout::firstVisible() const {
  layout();
  return m_first;
}

int TabStripLayout::maxFirstVisible() const {
  layout();
  return m_maxFirst;
}

void TabStripLayout::setFirstVisible(int index) {
  layout();
  m_first = qBound(0, index, m_maxFirst);
}

bool TabStripLayout::scrollBy(int tabs) {
  const int before = firstVisible();
  // setFirstVisible clamps, so at either limit m_first stays put and this returns false.
  setFirstVisible(before + tabs);
  return m_first != before;
}

void TabStripLayout::ensureVisible(int index) {
  layout();
  if (m_multiLine || index < 0 || index >= m_text.size())
    return;
  // Scrolling back puts the tab at the left edge.
  if (index < m_first) {
    m_first = index;
    return;
  }
  const int avail = availableWidth();
  int first = m_first;
  // Drops tabs from the left until the tab's right edge fits; a tab wider than avail stops the
  // loop at the tab itself.
  while (first < index && m_x[index] + tabWidth(index) - m_x[first] > avail)
    ++first;
  m_first = qBound(0, first, m_maxFirst);
}
