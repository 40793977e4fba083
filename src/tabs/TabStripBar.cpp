/*
 * Draws the tab strip itself over a QTabBar model. m_entries caches each tab's text, prepared
 * static text, measured width and icon pixmap, and m_layout turns those widths into tab
 * rectangles, rows, a scroll position and the arrows' place. sync() brings the cache into step
 * with the model and runs before painting, hit testing and height queries; setHeld defers it while
 * many changes arrive. Mouse and drag input becomes the page control's signals, and dragging the
 * active tab carries its index under kTabMimeType.
 */
#include "tabs/TabStripBar.h"

#include "tabs/TabStripAccessible.h"
#include "tabs/TovPageControl.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

namespace {
constexpr int kArrowWidth = 16;

QString shownText(const QString &text) {
  // Tab texts come with "&" doubled for the toolkit's tab bar; we draw the
  // text as it is, so the pair goes back to one ampersand.
  QString s = text;
  return s.replace(QLatin1String("&&"), QLatin1String("&"));
}
} // namespace

TabStripBar::TabStripBar(QTabBar *model, TovPageControl *owner)
    : QWidget(owner), m_model(model), m_owner(owner) {
  setObjectName(QStringLiteral("tabStrip"));
  TabStripAccessible::install();
  setMouseTracking(true);
  setAcceptDrops(true);
  // This can be set because paintEvent first fills the whole exposed rectangle with the window
  // colour.
  setAttribute(Qt::WA_OpaquePaintEvent);
  const auto arrow = [this](Qt::ArrowType type, int step) {
    auto *b = new QToolButton(this);
    b->setArrowType(type);
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
    // The arrows start hidden; placeChildren shows them only when the layout gives them a
    // non-empty rectangle.
    b->hide();
    connect(b, &QToolButton::clicked, this, [this, step] { scroll(step); });
    return b;
  };
  m_left = arrow(Qt::LeftArrow, -1);
  m_right = arrow(Qt::RightArrow, 1);
  m_layout.setIconWidth(kIconSize);
  m_layout.setArrowsWidth(2 * kArrowWidth);
  // The row height is the taller of a text line and the icon, plus 8 pixels; changeEvent works it
  // out again when the font changes.
  m_layout.setRowHeight(qMax(fontMetrics().height(), kIconSize) + 8);

  connect(m_model, &QTabBar::tabMoved, this, [this](int from, int to) {
    // The measured entry travels with its tab: nothing is measured again.
    if (from >= 0 && to >= 0 && from < m_entries.size() && to < m_entries.size()) {
      m_entries.move(from, to);
      m_layout.moveTab(from, to);
    }
    modelChanged();
  });
  connect(m_model, &QTabBar::currentChanged, this, [this](int index) {
    sync();
    // The new active tab is brought into view before the arrows and leading widget are placed
    // again.
    m_layout.ensureVisible(index);
    placeChildren();
    update();
    emit m_owner->stripChanged();
  });
}

void TabStripBar::modelTabInserted(int index) {
  // The cache grows only when the model really has more tabs than entries, so a repeated notice
  // adds nothing. The layout gets width 0 for the new entry until sync measures its text.
  if (m_entries.size() < m_model->count()) {
    m_entries.insert(qBound(0, index, int(m_entries.size())), Entry{});
    m_layout.insertTab(index, 0);
  }
  // The hovered index may now point at a different tab, so hovering is dropped.
  m_hot = -1;
  modelChanged();
}

void TabStripBar::modelTabRemoved(int index) {
  if (m_entries.size() > m_model->count() && index >= 0 && index < m_entries.size()) {
    m_entries.removeAt(index);
    m_layout.removeTab(index);
  }
  m_hot = -1;
  modelChanged();
}

void TabStripBar::modelChanged() {
  // While held, changes only repaint; setHeld(false) then syncs once for all of them.
  if (!m_held)
    sync();
  update();
}

void TabStripBar::setHeld(bool held) {
  m_held = held;
  if (!held)
    modelChanged();
}

void TabStripBar::sync() const {
  const int heightBefore = m_layout.height();
  const bool overflowBefore = m_layout.overflows();
  const int n = m_model->count();
  if (m_entries.size() != n) {
    // Out of step (a change the model did not report): what is kept is
    // checked against the model's texts below.
    m_entries.resize(n);
    QList<int> widths(n, 0);
    for (int i = 0; i < n; ++i)
      widths[i] = qMax(0, m_entries[i].width);
    m_layout.setTextWidths(widths);
  }
  for (int i = 0; i < n; ++i) {
    Entry &e = m_entries[i];
    const QString text = m_model->tabText(i);
    // Text is measured again only when it is new or changed or its width was reset to -1, so a
    // sync with nothing changed costs little.
    if (e.width < 0 || text != e.text) {
      e.text = text;
      const QString shown = shownText(text);
      e.shown.setText(shown);
      e.shown.setTextFormat(Qt::PlainText);
      e.shown.prepare(QTransform(), font());
      e.width = fontMetrics().horizontalAdvance(shown);
      m_layout.setTextWidth(i, e.width);
    }
    const QIcon icon = m_model->tabIcon(i);
    // Icons are compared by cache key, so the pixmap is rendered again only when the model's icon
    // changes.
    if (icon.cacheKey() != e.iconKey) {
      e.iconKey = icon.cacheKey();
      e.icon = icon.isNull() ? QPixmap() : icon.pixmap(kIconSize, kIconSize);
    }
  }
  m_layout.setActive(m_model->currentIndex());
  afterSync(heightBefore, overflowBefore);
}

void TabStripBar::afterSync(int heightBefore, bool overflowBefore) const {
  auto *self = const_cast<TabStripBar *>(this);
  // Overflow starting or ending means the arrows appear or go, so the child widgets are placed
  // again.
  if (m_layout.overflows() != overflowBefore) {
    self->placeChildren();
    // Told after the current event: the listener may look at the strip again.
    QTimer::singleShot(0, m_owner, [owner = m_owner] { emit owner->stripChanged(); });
  }
  // A changed strip height is passed on after the current event, so the page control lays out its
  // pages once this sync has returned.
  if (m_layout.height() != heightBefore)
    QTimer::singleShot(0, m_owner, [owner = m_owner] { owner->layoutPages(); });
}

int TabStripBar::heightForStripWidth(int width) {
  // The width is set before syncing so the height reflects wrapping at that width; while held, the
  // widths from the last sync are used.
  m_layout.setStripWidth(width);
  if (!m_held)
    sync();
  return m_layout.height();
}

void TabStripBar::setLeadingWidget(QWidget *widget) {
  if (m_leading)
    m_leading->removeEventFilter(this);
  m_leading = widget;
  if (widget) {
    // The strip becomes the widget's parent and watches its show and hide events to make room for
    // it.
    widget->setParent(this);
    widget->installEventFilter(this);
  }
  placeChildren();
}

bool TabStripBar::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_leading &&
      (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
    placeChildren();
    update();
  }
  return QWidget::eventFilter(watched, event);
}

void TabStripBar::placeChildren() {
  // A hidden leading widget takes no width. Otherwise its width comes from its size hint, and it
  // fills one row at the left edge.
  const int leading = (m_leading && !m_leading->isHidden()) ? m_leading->sizeHint().width() : 0;
  m_layout.setLeadingWidth(leading);
  const QRect arrows = m_layout.arrowsRect();
  m_left->setVisible(!arrows.isEmpty());
  m_right->setVisible(!arrows.isEmpty());
  if (!arrows.isEmpty()) {
    m_left->setGeometry(arrows.left(), arrows.top(), kArrowWidth, arrows.height());
    m_right->setGeometry(arrows.left() + kArrowWidth, arrows.top(), kArrowWidth, arrows.height());
  }
  if (m_leading)
    m_leading->setGeometry(0, 0, leading, m_layout.rowHeight());
}

void TabStripBar::scroll(int tabs) {
  // Only a scroll that scrollBy reports as made repaints and notifies, so a click at either end
  // changes nothing.
  if (m_layout.scrollBy(tabs)) {
    m_hot = -1;
    update();
    emit m_owner->stripChanged();
  }
}

bool TabStripBar::event(QEvent *event) {
  // The tab hints are the controller's (their text, place and delay).
  if (event->type() == QEvent::ToolTip)
    return true;
  return QWidget::event(event);
}

void TabStripBar::resizeEvent(QResizeEvent *) {
  m_layout.setStripWidth(width());
  sync();
  placeChildren();
}

void TabStripBar::changeEvent(QEvent *event) {
  if (event->type() == QEvent::FontChange) {
    // Every width was measured in the old font.
    for (Entry &e : m_entries)
      e.width = -1;
    m_layout.setRowHeight(qMax(fontMetrics().height(), kIconSize) + 8);
    sync();
    // The row height may have changed, so the pages are laid out again at once rather than later.
    m_owner->layoutPages();
  }
  QWidget::changeEvent(event);
}

void TabStripBar::paintEvent(QPaintEvent *event) {
  sync();
  QPainter p(this);
  p.fillRect(event->rect(), palette().window());
  const QRect visible = m_layout.visibleRect();
  p.setClipRect(visible.intersected(event->rect()));
  const int active = m_model->currentIndex();
  // In a multi-line strip any tab may be visible; a single row starts painting at its first
  // visible tab.
  const int first = m_layout.multiLine() ? 0 : m_layout.firstVisible();
  for (int i = first; i < m_entries.size(); ++i) {
    const QRect r = m_layout.tabRect(i);
    if (r.isNull())
      break; // the single row ends at the arrows
    if (r.intersects(event->rect()))
      drawTab(p, i, i == active);
  }
}

void TabStripBar::drawTab(QPainter &p, int index, bool active) const {
  const Entry &e = m_entries[index];
  const TabColors &c = m_owner->tabColors();
  const QRect r = m_layout.tabRect(index);
  const bool bottom = m_owner->tabsAtBottom();
  // The active tab stands out towards the pages; the others sit back by 2
  // pixels on the strip's far side.
  const QRect fill = active ? r : (bottom ? r.adjusted(0, 0, 0, -2) : r.adjusted(0, 2, 0, 0));
  // With ownColors the configured tab colours are used; otherwise the palette's window colours
  // mark the active tab and its button colours the others.
  QColor back = c.ownColors ? (active ? c.activeTab : c.inactiveTab)
                            : palette().color(active ? QPalette::Window : QPalette::Button);
  const QColor fore = c.ownColors
                          ? (active ? c.activeFont : c.inactiveFont)
                          : palette().color(active ? QPalette::WindowText : QPalette::ButtonText);
  // Hovering lightens only inactive tabs, by 8 %.
  if (index == m_hot && !active)
    back = back.lighter(108);
  p.fillRect(fill, back);
  p.setPen(palette().color(QPalette::Mid));
  // The rectangle is cut by one pixel in width and height so the outline stays inside the filled
  // area.
  p.drawRect(fill.adjusted(0, 0, -1, -1));

  // On the active tab the icon and text move right by kActiveShift.
  const int shift = active ? TabStripLayout::kActiveShift : 0;
  const int iconX = r.left() + TabStripLayout::kIconLeft + shift;
  if (!e.icon.isNull())
    p.drawPixmap(iconX, fill.top() + (fill.height() - kIconSize) / 2, e.icon);
  const int textX = iconX + kIconSize + TabStripLayout::kIconGap;
  p.setPen(fore);
  p.drawStaticText(textX, fill.top() + (fill.height() - int(e.shown.size().height())) / 2, e.shown);
}

void TabStripBar::setHot(int index) {
  if (index == m_hot)
    return;
  // Only the previously and newly hovered tabs are repainted, not the whole strip.
  const QRect before = m_layout.tabRect(m_hot);
  m_hot = index;
  update(before);
  update(m_layout.tabRect(m_hot));
}

void TabStripBar::press(QMouseEvent *event) {
  const QPoint pos = event->position().toPoint();
  const int tab = m_layout.indexAt(pos);
  if (event->button() == Qt::LeftButton && tab >= 0) {
    // A left click activates its tab, as any tab bar does; a drag of the
    // now active tab may follow.
    if (tab != m_owner->currentIndex())
      m_owner->setCurrentIndex(tab);
    // The pressed tab and point are kept so mouseMoveEvent can tell a drag from a click.
    m_pressTab = tab;
    m_pressPos = pos;
  }
  // Every press, on a tab or not and with any button, is passed on in the page control's
  // coordinates.
  emit m_owner->OnMouseDown(event->button(), event->modifiers(), mapToParent(pos));
}

void TabStripBar::mousePressEvent(QMouseEvent *event) {
  // Syncing first makes indexAt match the current tab widths.
  sync();
  press(event);
}

void TabStripBar::mouseDoubleClickEvent(QMouseEvent *event) {
  sync();
  // The second press of a double click is still a press (a second middle
  // click closes a second tab).
  press(event);
  if (event->button() == Qt::LeftButton)
    emit m_owner->OnDblClick();
}

void TabStripBar::mouseReleaseEvent(QMouseEvent *event) {
  // A release ends any drag that had not yet started.
  m_pressTab = -1;
  emit m_owner->OnMouseUp(event->button(), event->modifiers(),
                          mapToParent(event->position().toPoint()));
}

void TabStripBar::mouseMoveEvent(QMouseEvent *event) {
  const QPoint pos = event->position().toPoint();
  setHot(m_layout.indexAt(pos));
  // A drag starts only after a left press on a tab, once the pointer has moved at least the
  // platform's drag distance, measured as Manhattan length.
  if ((event->buttons() & Qt::LeftButton) && m_pressTab >= 0 &&
      (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
    // This is cleared first so that moves during the drag cannot start a second one.
    m_pressTab = -1;
    auto *data = new QMimeData;
    // The payload is the current index, which the press has already made the pressed tab.
    data->setData(QString::fromLatin1(kTabMimeType), QByteArray::number(m_owner->currentIndex()));
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    // exec blocks until the drop, and this move is not reported as a mouse move.
    drag->exec(Qt::MoveAction);
    return;
  }
  emit m_owner->OnMouseMove(mapToParent(pos));
}

void TabStripBar::leaveEvent(QEvent *) {
  setHot(-1);
  emit m_owner->OnMouseLeave();
}

void TabStripBar::dragEnterEvent(QDragEnterEvent *event) {
  // Tab drags are accepted only from this strip itself; any other content is accepted only when
  // the page control says so.
  if ((event->mimeData()->hasFormat(QString::fromLatin1(kTabMimeType)) &&
       event->source() == this) ||
      m_owner->acceptsDrag(event->mimeData()))
    event->acceptProposedAction();
}

void TabStripBar::dragMoveEvent(QDragMoveEvent *event) {
  setHot(m_layout.indexAt(event->position().toPoint()));
  // Every move over the strip is accepted and marks the tab under the pointer as hovered.
  event->acceptProposedAction();
}

void TabStripBar::dropEvent(QDropEvent *event) {
  setHot(-1);
  // A tab dropped back on this strip is reported for the page control to move; any other drop goes
  // to dropFiles.
  if (event->mimeData()->hasFormat(QString::fromLatin1(kTabMimeType)) && event->source() == this) {
    event->acceptProposedAction();
    emit m_owner->OnDragDrop(mapToParent(event->position().toPoint()));
    return;
  }
  event->acceptProposedAction();
  m_owner->dropFiles(event->mimeData());
}
