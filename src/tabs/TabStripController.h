#pragma once

#include <QObject>
#include <QPoint>
#include <QStringList>
#include <QTimer>

class HintWindow;
class TabManager;
class TabScrollButtons;
class TovPageControl;
class TovStatusBar;
struct TovOptions;

// What clicks, drags, drops and hovering on the tab strip do: activate,
// close or reorder tabs, open dropped files, show the tab hints and the
// tab's number in the status bar, drive the scroll buttons (updPgcWB) and
// the first/last tab buttons of the status bar. The strip itself only draws
// and reports; the window only wires.
class TabStripController : public QObject {
  Q_OBJECT
public:
  // The status bar may be null (tests); its first/last buttons are
  // connected here.
  TabStripController(TovPageControl *pgc, TabManager &tabs, TovOptions &options,
                     TovStatusBar *statusBar, QObject *parent = nullptr);

  TabScrollButtons *updPgcWB() const { return m_upDown; }

  // The deferred start-up's layout: rows, side and colours from the
  // settings.
  void ApplyLayout();
  // The four colour settings, or the style's palette with WinDefColor.
  void ApplyColors();

  // --- the strip's events (positions in pgcWebBrowser's coordinates) ---
  void pgcWebBrowserMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                              const QPoint &pos);
  void pgcWebBrowserMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                            const QPoint &pos);
  void pgcWebBrowserMouseMove(const QPoint &pos);
  void pgcWebBrowserDblClick();
  void pgcWebBrowserDragDrop(const QPoint &pos);
  void pgcWebBrowserDropFiles(const QStringList &paths);

  // The tab hint for a point of the strip: shown (true) above or below the
  // tab under it, or nothing over no tab.
  bool ApplicationEvents1ShowHint(const QPoint &pos);
  // "Title\nAddress" of a tab; empty when there is nothing to show.
  QString hintText(int index) const;
  // Where the top-left corner of a tab's hint of that height goes, in
  // pgcWebBrowser's coordinates: above the tab (TabsHintPosition 1) or below
  // it (2), never over it.
  QPoint hintPosition(int index, int hintHeight = 33) const;
  // The tab hint's window; hidden while no hint shows.
  HintWindow *hintWindow() const { return m_hint; }

  // -1 left, +1 right.
  void updPgcWBChangingEx(int direction);
  void sbFirstTabClick();
  void sbLastTabClick();
  // updPgcWB shows only with TabsShowUDBtn, tab titles shown and the
  // strip's own arrows showing.
  void UpdateScrollButtons();

signals:
  // The tab pop-up menu is to open at this point of the screen, for the
  // (now active) tab that was clicked.
  void tabMenuRequested(const QPoint &globalPos);

private:
  void activate(int index);
  void closeTab(int index);

  TovPageControl *m_pgc;
  TabManager &m_tabs;
  TovOptions &m_options;
  TovStatusBar *m_statusBar;
  TabScrollButtons *m_upDown;
  HintWindow *m_hint;
  QTimer m_hintTimer;
  QPoint m_hintPos;
  int m_lastHintTab = -1;
};
