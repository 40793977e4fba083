#pragma once

#include "tabs/TabColors.h"

#include <QStringList>
#include <QTabWidget>

class QMimeData;
class QStackedWidget;
class TabStripBar;

// The page control of the main window: a QTabWidget whose pages sit under
// (or over) a tab strip drawn by us. The strip wraps its tabs onto several
// rows when asked, which Qt's own tab bar cannot, so the QTabWidget's tab bar
// stays as the model of the tabs (texts, icons, order, current index: what
// every caller reaches through QTabWidget) and is never shown.
//
// Mouse, drag and drop on the strip come out as the signals below, with
// positions in the page control's coordinates; what they mean for the tabs
// is decided by the tab strip controller.
class TovPageControl : public QTabWidget {
  Q_OBJECT
public:
  // Dropped paths longer than this are left out: a cut path names another
  // file.
  static constexpr int kMaxDropPath = 260;

  explicit TovPageControl(QWidget *parent = nullptr);
  ~TovPageControl() override;

  bool AllowDropFiles() const { return m_allowDropFiles; }
  void setAllowDropFiles(bool allow);
  // Only the pages show: no strip at all.
  bool NoTabTitle() const { return m_noTabTitle; }
  void setNoTabTitle(bool noTitle);
  bool TabsMultiLine() const;
  void setTabsMultiLine(bool multiLine);
  // 2 puts the strip below the pages; anything else above them.
  void setTabsPosition(int position);
  bool tabsAtBottom() const;
  void setTabColors(const TabColors &colors);
  const TabColors &tabColors() const { return m_colors; }

  // The tab under a point of the page control; -1 over no tab.
  int tabAt(const QPoint &pos) const;
  // A tab's rectangle in the page control; empty when it is scrolled out.
  QRect tabRect(int index) const;
  QRect stripRect() const;
  QWidget *strip() const;
  int hotTab() const; // the tab under the pointer, -1 for none

  // Single row: whether the tabs overflow the strip (its own scroll arrows
  // show), and scrolling it by whole tabs without changing the active one.
  bool stripOverflows() const;
  int firstVisibleTab() const;
  bool scrollTabs(int tabs);
  // A widget kept at the strip's left end (the scroll buttons); the tabs
  // start after it while it is shown.
  void setLeadingWidget(QWidget *widget);

  // While a list of tabs opens, the strip measures and places its tabs once
  // at the end (or when it is drawn or asked about a point) rather than at
  // every tab.
  void holdStripLayout(bool hold);

  // Turns dropped data into file paths: local files only, each at most
  // kMaxDropPath characters.
  static QStringList DroppedFilePaths(const QMimeData *data);

signals:
  void OnDblClick();
  void OnDropFiles(const QStringList &paths);
  void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &pos);
  void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &pos);
  void OnMouseMove(const QPoint &pos);
  void OnMouseLeave();
  // A tab dragged from this strip was dropped on it.
  void OnDragDrop(const QPoint &pos);
  // The strip started or stopped overflowing, or scrolled.
  void stripChanged();

protected:
  bool event(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void tabInserted(int index) override;
  void tabRemoved(int index) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;

private:
  friend class TabStripBar;
  void layoutPages();
  QRect pageRect() const;
  bool acceptsDrag(const QMimeData *data) const;
  void dropFiles(const QMimeData *data);

  TabStripBar *m_strip = nullptr;
  QStackedWidget *m_stack = nullptr;
  TabColors m_colors;
  bool m_allowDropFiles = true;
  bool m_noTabTitle = false;
  bool m_placing = false;
};
