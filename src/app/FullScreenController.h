#pragma once

#include "chrome/FullScreenRules.h"
#include "chrome/ToolBarLayout.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QMainWindow;
class QMenu;
class QStatusBar;
class QToolBar;
class QWidget;
class TabManager;
class TovPageControl;
struct TovOptions;

// Full screen (View > Full Screen, F11, the middle button on a page) and the
// status bar switch. The pages get the whole monitor; the bars above them
// either fold into a thin strip that opens under the pointer or are packed
// into one row, and leaving puts the window, its bars and the status bar
// back as they were.
class FullScreenController : public QObject {
  Q_OBJECT
public:
  FullScreenController(QMainWindow *window, TovOptions &options, TovPageControl *pages,
                       TabManager &tabs, QObject *parent = nullptr);

  QAction *actView_FullScreen = nullptr; // checked while full screen is on
  QAction *actView_StatusBar = nullptr;  // checked while the status bar shows

  void addToViewMenu(QMenu *menu);
  // ToolBtn_FullScreen, pressed while full screen is on.
  void addToToolBar(QToolBar *bar);

  bool isOn() const { return m_on; }
  // Auto-hide: the bars are folded and only the strip is left of them.
  bool barsFolded() const { return m_folded; }
  QToolBar *strip() const { return m_strip; }

private:
  void toggle(bool on);
  void enter();
  void leave();
  // The menu bar and the tool bars at the top that show now.
  QList<QWidget *> topBars() const;
  QRect panelOnScreen() const;
  void fold();
  void unfold();
  void foldUnlessPointerInside();
  // Keys of the folded bars' actions keep working while the bars are hidden.
  void keepShortcuts(const QList<QWidget *> &bars);
  void dropKeptShortcuts();
  void packIntoOneRow(); // the cool bar's bands, standard and address first
  void unpack();         // the bands as they were before
  bool eventFilter(QObject *watched, QEvent *event) override;

  QMainWindow *m_window;
  TovOptions &m_options;
  TovPageControl *m_pages;
  TabManager &m_tabs;
  QStatusBar *m_statusBar = nullptr;
  QToolBar *m_strip = nullptr;
  FullScreenRules::SavedWindow m_saved;
  ToolBarLayout::Bands m_savedBands; // before packing into one row
  // The bars that auto-hide folds and opens again.
  QList<QPointer<QWidget>> m_panel;
  QList<QAction *> m_keptShortcuts;
  bool m_on = false;
  bool m_folded = false;
  bool m_switching = false;
};
