#pragma once

#include "KovraVersion.h"

#include "app/WindowLayout.h"

#include <QObject>
#include <QSize>

#include <functional>

class IniFile;
class QAction;
class QMainWindow;
struct TovOptions;

// Restores the main window's layout while the window is being created and
// writes it back from the close sequence. Knows the window only as a
// QMainWindow: its placement, its status bar, and the option actions it finds
// by name. The popup filter's list joins the same write through the hooks;
// what no part has claimed is written back as it was read.
class MainWindowLayout : public QObject {
  Q_OBJECT
public:
  struct Hooks {
    // Section "PopupFilterList": the popup filter's list, saved into the same
    // document as the layout.
    std::function<void(IniFile &)> savePopupFilterList;
    // The tool bars: the band and button sections are theirs; the lock and
    // logo panel keys come and go through the layout record.
    std::function<void(const IniFile &, const WindowLayout &)> loadToolBars;
    std::function<void(IniFile &, WindowLayout &, bool fullScreen)> saveToolBars;
  };

  explicit MainWindowLayout(QMainWindow *window, Hooks hooks = {}, QObject *parent = nullptr);

  // The program's token for the user agent, added at load, removed at save.
  static QString userAgentToken() { return QStringLiteral(KOVRA_PRODUCT); }

  Hooks &hooks() { return m_hooks; }
  // The navigation bar's page, width and visibility, read back at save.
  std::function<void(WindowLayout &)> collectNavigateBar;

  // From IniPath(), while the window is still hidden: status bar, action
  // switches, panels, placement (taken on by the window's show()), user-agent
  // token. The default lists are written into
  // a fresh file before this, by the window.
  void Load();
  // Into IniPath() with the settings record: one document, written whole or
  // not at all. Returns false when the file could not be written.
  bool Save(const TovOptions &options);

  // The layout as last loaded or saved.
  const WindowLayout &layout() const { return m_layout; }

private:
  QAction *action(const char *name) const;
  void applySwitches();
  void collectSwitches();
  void applyPlacement();
  void collectPlacement();
  bool eventFilter(QObject *watched, QEvent *event) override;

  QMainWindow *m_window;
  Hooks m_hooks;
  WindowLayout m_layout;
  // The outer size asked for at load; the frame's size is only known once
  // the window is on screen, and is taken off the inside then.
  QSize m_outerSize;
  bool m_tokenAdded = false;
};
