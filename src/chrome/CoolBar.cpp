/*
 * Lays tool bars out as bands in rows inside one widget, placing every bar and grip by hand with
 * setGeometry instead of through a Qt layout. m_items keeps the bands in order; rows() groups the
 * visible ones at their break flags, and relayout() walks those rows, gives each band its own
 * width and the row's last band the rest, puts a grip at a band's left while unlocked, then fixes
 * the widget's height to the sum of the row heights. Each grip passes its drags, drops and double
 * clicks to gripDragged, gripDropped and toggleBandMaximized, which change widths, breaks or
 * order, lay out again and emit bandsChanged. The public setters lay out again but never emit.
 */
#include "chrome/CoolBar.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolBar>

namespace {
// The grip's width in pixels; while unlocked a band's tool bar starts this far right of the band's
// left edge.
constexpr int kGripWidth = 8;
// The least width a drag leaves to the band before a grip, and the floor of leastWidth.
constexpr int kMinBandWidth = 24;
} // namespace

// The handle at a band's left: drawn as the style draws tool bar handles.
class CoolBarGrip : public QWidget {
public:
  // The grip is a child of the cool bar, not of the tool bar, so relayout places it beside the bar
  // itself.
  explicit CoolBarGrip(CoolBar *bar) : QWidget(bar), m_bar(bar) {
    setCursor(Qt::SizeAllCursor);
    setFixedWidth(kGripWidth);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    QStyleOption opt;
    opt.initFrom(this);
    opt.state |= QStyle::State_Horizontal;
    style()->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &opt, &p, this);
  }
  // The press position is the base from which the first move measures its distance.
  void mousePressEvent(QMouseEvent *e) override {
    if (e->button() == Qt::LeftButton)
      m_last = e->globalPosition().toPoint();
  }
  // Only sideways motion counts. Each move reports the change since the last event and then takes
  // the new x as its base, so a press at x 100 then moves to 105 and 103 report +5 and then -2.
  void mouseMoveEvent(QMouseEvent *e) override {
    if (!(e->buttons() & Qt::LeftButton))
      return;
    const QPoint now = e->globalPosition().toPoint();
    m_bar->gripDragged(this, now.x() - m_last.x());
    m_last.setX(now.x());
  }
  // The grip is looked up among the bands, and the band is toggled by its tool bar's object name;
  // a grip not found does nothing.
  void mouseDoubleClickEvent(QMouseEvent *e) override {
    if (e->button() == Qt::LeftButton) {
      const int i = m_bar->indexOf(this);
      if (i >= 0)
        m_bar->toggleBandMaximized(m_bar->m_items[i].bar->objectName());
    }
  }
  // Only the drop's height in cool bar coordinates is passed; gripDropped works out the row from
  // it.
  void mouseReleaseEvent(QMouseEvent *e) override {
    if (e->button() == Qt::LeftButton)
      m_bar->gripDropped(this, m_bar->mapFromGlobal(e->globalPosition().toPoint()).y());
  }

private:
  CoolBar *m_bar;
  QPoint m_last;
};

// The height is fixed vertically because relayout sets it with setFixedHeight from the rows.
CoolBar::CoolBar(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CoolBar1"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CoolBar::addBand(QToolBar *bar, int minHeight) {
  Item item;
  item.bar = bar;
  item.minHeight = minHeight;
  // Shown unless someone hid it on purpose (a bar never shown yet counts as
  // hidden to Qt).
  item.visible = !bar->testAttribute(Qt::WA_WState_ExplicitShowHide) || !bar->isHidden();
  // Changing the parent hides the bar, which is why its visibility is set again after the band is
  // stored.
  bar->setParent(this);
  // Whether the bar can be moved follows the lock, as setLocked keeps it.
  bar->setMovable(!m_locked);
  bar->setFloatable(false);
  // One grip per band, named after the bar's object name with "_Grip" added.
  item.grip = new CoolBarGrip(this);
  item.grip->setObjectName(bar->objectName() + QStringLiteral("_Grip"));
  m_items << item;
  bar->setVisible(item.visible);
  relayout();
}

// Returns nullptr when no band has the name.
QToolBar *CoolBar::band(const QString &name) const {
  const int i = bandIndex(name);
  return i < 0 ? nullptr : m_items[i].bar;
}

QList<QToolBar *> CoolBar::bars() const {
  QList<QToolBar *> list;
  for (const Item &item : m_items)
    list << item.bar;
  return list;
}

// A linear search by object name; with duplicate names the first band wins.
int CoolBar::bandIndex(const QString &name) const {
  for (int i = 0; i < m_items.size(); ++i)
    if (m_items[i].bar->objectName() == name)
      return i;
  return -1;
}

// Hidden bands are included, in band order, so their place, width and break are kept too.
ToolBarLayout::Bands CoolBar::bandLayout() const {
  ToolBarLayout::Bands bands;
  for (const Item &item : m_items)
    bands << ToolBarLayout::Band{item.bar->objectName(), item.width, item.brk, item.visible};
  return bands;
}

// Moves each named band, in the list's order, into a new sequence and takes its width, break and
// visibility. Names not found are skipped, and a name given twice counts once, because the first
// time takes the band out of m_items. For example, bands A, B, C with a layout of C, A end up as
// C, A, B.
void CoolBar::applyBandLayout(const ToolBarLayout::Bands &bands) {
  QVector<Item> ordered;
  for (const ToolBarLayout::Band &b : bands) {
    const int i = bandIndex(b.name);
    if (i < 0)
      continue;
    Item item = m_items.takeAt(i);
    item.width = b.width;
    item.brk = b.brk;
    item.visible = b.visible;
    ordered << item;
  }
  // Bands the layout does not know stay after the others.
  m_items = ordered + m_items;
  // Visibility is applied to the widgets only after the order is settled, and then the bands are
  // placed once.
  for (const Item &item : std::as_const(m_items))
    item.bar->setVisible(item.visible);
  relayout();
}

// A source out of range is ignored and the target is clamped: with three bands, moveBand(0, 9)
// moves band 0 to index 2.
void CoolBar::moveBand(int from, int to) {
  if (from < 0 || from >= m_items.size())
    return;
  m_items.move(from, qBound(0, to, int(m_items.size()) - 1));
  relayout();
}

// Unknown names are ignored; the width is stored as given, and only the layout bounds it.
void CoolBar::setBandWidth(const QString &name, int width) {
  const int i = bandIndex(name);
  if (i >= 0) {
    m_items[i].width = width;
    relayout();
  }
}

void CoolBar::setBandBreak(const QString &name, bool brk) {
  const int i = bandIndex(name);
  if (i >= 0) {
    m_items[i].brk = brk;
    relayout();
  }
}

bool CoolBar::isBandVisible(const QString &name) const {
  const int i = bandIndex(name);
  return i >= 0 && m_items[i].visible;
}

void CoolBar::setBandVisible(const QString &name, bool visible) {
  const int i = bandIndex(name);
  if (i < 0)
    return;
  // Both the flag and the widget change; rows() leaves out bands whose flag is off.
  m_items[i].visible = visible;
  m_items[i].bar->setVisible(visible);
  relayout();
}

// Laying out again shows or hides the grips and moves each bar by the grip's width.
void CoolBar::setLocked(bool locked) {
  m_locked = locked;
  for (const Item &item : std::as_const(m_items))
    item.bar->setMovable(!locked);
  relayout();
}

// An empty rectangle for an unknown or hidden band.
QRect CoolBar::bandRect(const QString &name) const {
  const int i = bandIndex(name);
  return i < 0 || !m_items[i].visible ? QRect() : m_items[i].bar->geometry();
}

// The first visible band always starts a row, even without a break, and a hidden band's break
// counts for nothing: with A shown, B hidden with a break and C shown, there is one row, A and C.
QVector<QVector<int>> CoolBar::rows() const {
  QVector<QVector<int>> result;
  for (int i = 0; i < m_items.size(); ++i) {
    if (!m_items[i].visible)
      continue;
    if (result.isEmpty() || m_items[i].brk)
      result.append(QVector<int>());
    result.last() << i;
  }
  return result;
}

// The row is as tall as its tallest band, counting both the band's minimum height and its bar's
// size hint; an empty row is 0.
int CoolBar::rowHeight(const QVector<int> &row) const {
  int h = 0;
  for (int i : row)
    h = qMax(h, qMax(m_items[i].minHeight, m_items[i].bar->sizeHint().height()));
  return h;
}

int CoolBar::totalHeight() const {
  int h = 0;
  for (const QVector<int> &row : rows())
    h += rowHeight(row);
  return h;
}

// The width is only a nominal preference; the height is that of the rows.
QSize CoolBar::sizeHint() const {
  return QSize(200, totalHeight());
}

// A minimum width of 0 lets the window squeeze the bands to any width.
QSize CoolBar::minimumSizeHint() const {
  return QSize(0, totalHeight());
}

void CoolBar::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  relayout();
}

// A layout request comes, among other things, when a child's size hint changes, so a bar that
// grows or shrinks is placed again.
bool CoolBar::event(QEvent *event) {
  if (event->type() == QEvent::LayoutRequest)
    relayout();
  return QWidget::event(event);
}

void CoolBar::relayout() {
  // Showing or hiding a grip asks this bar for a layout again: a grip is
  // touched only when it changes, or the bar lays itself out for ever.
  QVector<bool> gripShown(m_items.size(), false);
  int y = 0;
  for (const QVector<int> &row : rows()) {
    const int h = rowHeight(row);
    int x = 0;
    for (int k = 0; k < row.size(); ++k) {
      const Item &item = m_items[row[k]];
      const bool last = k == row.size() - 1;
      // A band that is not last keeps its width only while it fits: in a row 600 wide, band A with
      // width 200 and last band B, A gets 200 and B gets the other 400.
      int w = last ? width() - x : qMin(item.width, width() - x);
      // Once the row is full, the remaining bands get width 0 rather than a negative width.
      w = qMax(w, 0);
      int barX = x;
      // While unlocked, the grip takes the band's first kGripWidth pixels, so a 200-wide band at x
      // 0 has its grip at 0 to 8 and its bar at 8, 192 wide.
      if (!m_locked) {
        item.grip->setGeometry(x, y, kGripWidth, h);
        gripShown[row[k]] = true;
        barX += kGripWidth;
      }
      // The bar's width is clamped at 0 when the band is narrower than the grip.
      item.bar->setGeometry(barX, y, qMax(0, x + w - barX), h);
      x += w;
    }
    y += h;
  }
  // isHidden() equal to the wanted state means the grip is in the wrong state. Locked, every grip
  // is wanted hidden, and so is the grip of every hidden band.
  for (int i = 0; i < m_items.size(); ++i)
    if (m_items[i].grip->isHidden() == gripShown[i])
      m_items[i].grip->setVisible(gripShown[i]);
  // The height is set only when it changes; updateGeometry then lets the parent's layout pick up
  // the new height.
  if (height() != y) {
    setFixedHeight(y);
    updateGeometry();
  }
}

// -1 when the grip belongs to no band.
int CoolBar::indexOf(const CoolBarGrip *grip) const {
  for (int i = 0; i < m_items.size(); ++i)
    if (m_items[i].grip == grip)
      return i;
  return -1;
}

// A bar whose minimum width is 10 gives max(24, 8 + 10) = 24.
int CoolBar::leastWidth(const Item &item) const {
  return qMax(kMinBandWidth, kGripWidth + item.bar->minimumSizeHint().width());
}

void CoolBar::toggleBandMaximized(const QString &name) {
  const int i = bandIndex(name);
  // Nothing happens when the bar is locked, the name is unknown, the band is hidden (it is in no
  // row), or the band is alone in its row.
  if (m_locked || i < 0)
    return;
  QVector<int> row;
  for (const QVector<int> &r : rows())
    if (r.contains(i))
      row = r;
  if (row.size() < 2)
    return;
  // Undoing gives every band of the row its saved width, or keeps its present width when none was
  // saved.
  if (m_maximized == name) {
    for (int k : std::as_const(row))
      m_items[k].width = m_beforeMaximized.value(m_items[k].bar->objectName(), m_items[k].width);
    m_maximized.clear();
    m_beforeMaximized.clear();
  } else {
    // Maximising another band drops the widths saved for the one before. In a row 600 wide with A,
    // B and C, where A's least width is 24 and C's is 40, maximising B makes A 24 and B 600 - 64 =
    // 536; the layout then gives C the last 40.
    m_maximized = name;
    m_beforeMaximized.clear();
    int others = 0;
    for (int k : std::as_const(row)) {
      m_beforeMaximized.insert(m_items[k].bar->objectName(), m_items[k].width);
      if (k != i) {
        m_items[k].width = leastWidth(m_items[k]);
        others += m_items[k].width;
      }
    }
    m_items[i].width = qMax(leastWidth(m_items[i]), width() - others);
  }
  relayout();
  emit bandsChanged();
}

// The drag ends the maximised state, but the saved widths stay. A drag on the first band of a row,
// or on a grip found in no row, changes nothing; otherwise the band before grows or shrinks by dx,
// but never below kMinBandWidth.
void CoolBar::gripDragged(CoolBarGrip *grip, int dx) {
  if (m_locked || dx == 0)
    return;
  m_maximized.clear();
  // A band's left edge is the right edge of the band before it in its row.
  const int i = indexOf(grip);
  for (const QVector<int> &row : rows()) {
    const int k = int(row.indexOf(i));
    if (k <= 0)
      continue;
    Item &before = m_items[row[k - 1]];
    before.width = qMax(kMinBandWidth, before.width + dx);
    relayout();
    emit bandsChanged();
    return;
  }
}

void CoolBar::gripDropped(CoolBarGrip *grip, int y) {
  const int i = indexOf(grip);
  if (m_locked || i < 0)
    return;
  // The target row is the one whose vertical span holds y. A y above the first row leaves it at
  // -1, and after the loop top is the height of all rows.
  const QVector<QVector<int>> all = rows();
  int top = 0;
  int target = -1;
  for (int r = 0; r < all.size(); ++r) {
    const int h = rowHeight(all[r]);
    if (y >= top && y < top + h)
      target = r;
    top += h;
  }
  int current = -1;
  for (int r = 0; r < all.size(); ++r)
    if (all[r].contains(i))
      current = r;
  if (current < 0)
    return;
  // A drop below every row opens a new row, unless the band is already alone in its row, in which
  // case nothing would change.
  const bool newRow = y >= top && all[current].size() > 1;
  if (!newRow && (target < 0 || target == current))
    return;
  m_maximized.clear();
  // The band's row keeps starting where it did without it.
  if (all[current].first() == i && all[current].size() > 1)
    m_items[all[current][1]].brk = true;
  // Indices in all refer to the order before takeAt. When the row's last band comes after the one
  // removed, it has moved down one place, so inserting at its old index lands just after it: with
  // bands 0 to 4, i 1 and after 3, the band goes back in at index 3.
  Item item = m_items.takeAt(i);
  if (newRow) {
    // Below the last row: the band opens a row of its own.
    item.brk = true;
    // Appended after every band, hidden ones too, so it becomes the last visible row.
    m_items << item;
  } else {
    // Onto another row: the band joins it at its end.
    const int after = all[target].last();
    item.brk = false;
    m_items.insert(after < i ? after + 1 : after, item);
  }
  relayout();
  emit bandsChanged();
}
