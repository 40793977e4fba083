/*
 * Keeps a QTabWidget's pages under or over a tab strip drawn separately. The widget's own tab bar
 * is replaced by a zero-size ModelTabBar, which holds the texts, icons and order and passes each
 * insertion, removal and relayout on to the TabStripBar that reads it. layoutPages sizes the strip
 * for the current width and gives the page stack the rest; it runs after resizes, shows, tab
 * changes and the toolkit's own layout passes. Point and rectangle queries sync the strip first
 * and convert between strip and control coordinates. Dropped local files come out as OnDropFiles.
 */
#include "tabs/TovPageControl.h"

#include "tabs/TabStripBar.h"

#include <QDropEvent>
#include <QMimeData>
#include <QStackedWidget>
#include <QTabBar>
#include <QUrl>

namespace {
// The QTabWidget's own tab bar, kept as the model of the tabs. It takes no
// room and draws nothing; it stays "visible" at zero size so that the
// toolkit lays its tabs out (and tells us) whenever a text or icon changes.
class ModelTabBar : public QTabBar {
public:
  // Turns off everything that could take focus, add scroll buttons, shorten texts or draw a base
  // line, so the bar stays an invisible store of the tabs.
  explicit ModelTabBar(QWidget *parent) : QTabBar(parent) {
    setObjectName(QStringLiteral("qt_tabwidget_tabbar"));
    setFocusPolicy(Qt::NoFocus);
    setUsesScrollButtons(false);
    setExpanding(false);
    setElideMode(Qt::ElideNone);
    setDrawBase(false);
  }
  // Set by TovPageControl once the strip exists and cleared in its destructor; while it is null,
  // model changes are not passed on.
  TabStripBar *strip = nullptr;

  // Zero size hints keep the QTabWidget from reserving room for this bar, while the 1x1 tabs still
  // give the toolkit a layout to run.
  QSize sizeHint() const override { return QSize(0, 0); }
  QSize minimumSizeHint() const override { return QSize(0, 0); }
  QSize tabSizeHint(int) const override { return QSize(1, 1); }

protected:
  QSize minimumTabSizeHint(int) const override { return QSize(1, 1); }
  void paintEvent(QPaintEvent *) override {}
  // Each change to the model goes to the strip with its index, so the strip can follow it.
  void tabInserted(int index) override {
    if (strip)
      strip->modelTabInserted(index);
  }
  void tabRemoved(int index) override {
    if (strip)
      strip->modelTabRemoved(index);
  }
  void tabLayoutChange() override {
    if (strip)
      strip->modelChanged();
  }
};
} // namespace

// The order matters: the model bar must be in place before the strip is built on it. The page
// stack is looked up by object name, so m_stack stays null if none is found, and every later use
// checks it.
TovPageControl::TovPageControl(QWidget *parent) : QTabWidget(parent) {
  auto *model = new ModelTabBar(this);
  setTabBar(model);
  setDocumentMode(true);
  m_stack = findChild<QStackedWidget *>(QStringLiteral("qt_tabwidget_stackedwidget"),
                                        Qt::FindDirectChildrenOnly);
  m_strip = new TabStripBar(model, this);
  model->strip = m_strip;
  // Watching the stack lets eventFilter pull it back whenever the QTabWidget's own layout moves or
  // resizes it.
  if (m_stack)
    m_stack->installEventFilter(this);
  setAcceptDrops(true);
  layoutPages();
}

TovPageControl::~TovPageControl() {
  // The tab bar outlives the strip while QWidget deletes the children.
  if (auto *model = dynamic_cast<ModelTabBar *>(tabBar()))
    model->strip = nullptr;
  if (m_stack)
    m_stack->removeEventFilter(this);
}

void TovPageControl::setAllowDropFiles(bool allow) {
  m_allowDropFiles = allow;
}

void TovPageControl::setNoTabTitle(bool noTitle) {
  m_noTabTitle = noTitle;
  layoutPages();
}

void TovPageControl::holdStripLayout(bool hold) {
  m_strip->setHeld(hold);
  if (!hold)
    layoutPages();
}

bool TovPageControl::TabsMultiLine() const {
  return m_strip->layout().multiLine();
}

void TovPageControl::setTabsMultiLine(bool multiLine) {
  m_strip->layout().setMultiLine(multiLine);
  m_strip->placeChildren();
  layoutPages();
  m_strip->update();
  emit stripChanged();
}

void TovPageControl::setTabsPosition(int position) {
  // Only 2 means bottom, so 0, 1 or 3 all put the strip above the pages. The QTabWidget position
  // is set too, so that tabsAtBottom, which reads it, agrees with the strip.
  const bool bottom = position == 2;
  setTabPosition(bottom ? QTabWidget::South : QTabWidget::North);
  m_strip->layout().setSide(bottom ? TabStripLayout::Bottom : TabStripLayout::Top);
  layoutPages();
  m_strip->update();
}

bool TovPageControl::tabsAtBottom() const {
  return tabPosition() == QTabWidget::South;
}

void TovPageControl::setTabColors(const TabColors &colors) {
  m_colors = colors;
  m_strip->update();
}

// The strip may be held, so it is synced before the lookup. The point is moved into strip
// coordinates by subtracting the strip's position: for example, (120, 510) with the strip at (0,
// 500) asks about (120, 10).
int TovPageControl::tabAt(const QPoint &pos) const {
  if (m_noTabTitle)
    return -1;
  m_strip->sync();
  return m_strip->layout().indexAt(pos - m_strip->pos());
}

// A null rectangle from the layout means the tab is not placed; otherwise the rectangle is moved
// back into page-control coordinates.
QRect TovPageControl::tabRect(int index) const {
  if (m_noTabTitle)
    return QRect();
  m_strip->sync();
  const QRect r = m_strip->layout().tabRect(index);
  return r.isNull() ? QRect() : r.translated(m_strip->pos());
}

QRect TovPageControl::stripRect() const {
  return m_noTabTitle ? QRect() : m_strip->geometry();
}

QWidget *TovPageControl::strip() const {
  return m_strip;
}

int TovPageControl::hotTab() const {
  return m_strip->hotTab();
}

// With no strip shown nothing overflows, whatever the layout reports.
bool TovPageControl::stripOverflows() const {
  m_strip->sync();
  return !m_noTabTitle && m_strip->layout().overflows();
}

int TovPageControl::firstVisibleTab() const {
  m_strip->sync();
  return m_strip->layout().firstVisible();
}

// Returns false and emits nothing when the layout reports that it did not scroll; only a real
// scroll repaints and signals stripChanged.
bool TovPageControl::scrollTabs(int tabs) {
  m_strip->sync();
  if (!m_strip->layout().scrollBy(tabs))
    return false;
  m_strip->update();
  emit stripChanged();
  return true;
}

void TovPageControl::setLeadingWidget(QWidget *widget) {
  m_strip->setLeadingWidget(widget);
}

// Null data or data without URLs gives an empty list. Non-local URLs, empty paths and paths over
// kMaxDropPath characters are skipped one at a time, so one bad entry does not lose the rest.
QStringList TovPageControl::DroppedFilePaths(const QMimeData *data) {
  QStringList paths;
  if (!data || !data->hasUrls())
    return paths;
  for (const QUrl &url : data->urls()) {
    if (!url.isLocalFile())
      continue;
    const QString path = url.toLocalFile();
    if (!path.isEmpty() && path.size() <= kMaxDropPath)
      paths << path;
  }
  return paths;
}

bool TovPageControl::acceptsDrag(const QMimeData *data) const {
  return m_allowDropFiles && data && data->hasUrls();
}

// Emits only when at least one path survives DroppedFilePaths, so listeners never get an empty
// list.
void TovPageControl::dropFiles(const QMimeData *data) {
  if (!m_allowDropFiles)
    return;
  const QStringList paths = DroppedFilePaths(data);
  if (!paths.isEmpty())
    emit OnDropFiles(paths);
}

// --- placing the strip and the pages --------------------------------------

QRect TovPageControl::pageRect() const {
  // For example, a 500-pixel-high control with a 30-pixel strip puts the pages at y 30 and 470
  // high, or at y 0 when the strip is at the bottom; qMax keeps the height at 0 when the strip is
  // taller than the control.
  if (m_noTabTitle)
    return rect();
  const int h = m_strip->layout().height();
  return tabsAtBottom() ? QRect(0, 0, width(), qMax(0, height() - h))
                        : QRect(0, h, width(), qMax(0, height() - h));
}

// m_placing stops re-entry, since setting the stack's geometry sends it Resize and Move events
// that reach eventFilter. The strip's height is worked out from the width first, and the pages
// then take whatever the strip leaves.
void TovPageControl::layoutPages() {
  if (m_placing)
    return;
  m_placing = true;
  m_strip->setVisible(!m_noTabTitle);
  if (!m_noTabTitle) {
    const int h = m_strip->heightForStripWidth(width());
    m_strip->setGeometry(0, tabsAtBottom() ? height() - h : 0, width(), h);
    m_strip->placeChildren();
  }
  if (m_stack)
    m_stack->setGeometry(pageRect());
  m_placing = false;
}

bool TovPageControl::event(QEvent *event) {
  const bool result = QTabWidget::event(event);
  // The toolkit has just placed its pages over the whole control.
  if (event->type() == QEvent::LayoutRequest)
    layoutPages();
  return result;
}

// Acts only when the stack has ended up somewhere other than pageRect and this class is not
// placing it itself, so its own moves do not loop.
bool TovPageControl::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_stack && !m_placing &&
      (event->type() == QEvent::Resize || event->type() == QEvent::Move) &&
      m_stack->geometry() != pageRect())
    layoutPages();
  return QTabWidget::eventFilter(watched, event);
}

// A new width can change how many rows the strip needs, and so its height.
void TovPageControl::resizeEvent(QResizeEvent *event) {
  QTabWidget::resizeEvent(event);
  layoutPages();
}

void TovPageControl::showEvent(QShowEvent *event) {
  QTabWidget::showEvent(event);
  layoutPages();
}

void TovPageControl::paintEvent(QPaintEvent *) {
  // The strip and the pages cover the control; there is no frame to draw.
}

// One tab more or fewer can add or remove a row of the strip, so the pages are placed again;
// tabRemoved does the same.
void TovPageControl::tabInserted(int index) {
  QTabWidget::tabInserted(index);
  layoutPages();
}

void TovPageControl::tabRemoved(int index) {
  QTabWidget::tabRemoved(index);
  layoutPages();
}

// The drag is accepted both on entering and on each move, so a drop shows as possible only while
// files are allowed.
void TovPageControl::dragEnterEvent(QDragEnterEvent *event) {
  if (acceptsDrag(event->mimeData()))
    event->acceptProposedAction();
}

void TovPageControl::dragMoveEvent(QDragMoveEvent *event) {
  if (acceptsDrag(event->mimeData()))
    event->acceptProposedAction();
}

// dropFiles checks m_allowDropFiles again, so nothing is emitted while drops are off.
void TovPageControl::dropEvent(QDropEvent *event) {
  event->acceptProposedAction();
  dropFiles(event->mimeData());
}
