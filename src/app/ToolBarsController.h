#pragma once

#include <QObject>

class CoolBar;
class IniFile;
class LogoPanel;
class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QWidget;
class ToolBarButtons;
struct WindowLayout;

// The bands at the top of the window and the panel beside them: which bands
// show, where and how wide, which buttons the customizable bars carry, the
// lock, the logo panel with its busy animation and close buttons, and the
// View > ToolBar menu and the bands' context menu that switch all this.
class ToolBarsController : public QObject {
  Q_OBJECT
public:
  struct Parts {
    QToolBar *standard = nullptr; // the standard buttons, as built
    QToolBar *address = nullptr;  // the address box and Go
    QToolBar *links = nullptr;
    QWidget *goButton = nullptr; // shares the bands' context menu
    QAction *closeCurrent = nullptr;
    QAction *closeUnavailable = nullptr;
    QAction *closeExceptLocked = nullptr;
    QAction *organizeLinks = nullptr;
    QAction *refreshHistoryMenu = nullptr;
  };

  ToolBarsController(QMainWindow *window, const Parts &parts, QObject *parent = nullptr);

  // View > ToolBar.
  QMenu *toolBarMenu() const { return m_toolBarMenu; }
  QMenu *pmCoolBar() const { return m_pmCoolBar; }
  CoolBar *coolBar() const { return CoolBar1; }
  LogoPanel *logoPanel() const { return m_logo; }
  ToolBarButtons *standardButtons() const { return m_standard; }
  ToolBarButtons *menuButtons() const { return m_menu; }

  // While the window is restored: lock, logo panel, navigation bar panels,
  // the buttons of the customizable bars and the band layout.
  void load(const IniFile &ini, const WindowLayout &layout);
  // From the close sequence: the band layout (not while full screen) and
  // the lock and logo panel into `layout`.
  void save(IniFile &ini, WindowLayout &layout, bool fullScreen);

  // Check marks from what shows now.
  void SyncToolBarActions();
  void setLogoVisible(bool visible);
  void setLocked(bool locked);
  // Opens the customize dialog unless one is open.
  void Customize();

private:
  QAction *check(const char *name, const QString &caption);
  void bandSwitch(QAction *action, const QString &band);
  void useContextMenu(QWidget *widget);
  void adoptMenuBand();

  QMainWindow *m_window;
  Parts m_parts;
  QToolBar *m_host = nullptr;
  QWidget *m_top = nullptr;
  CoolBar *CoolBar1 = nullptr;
  LogoPanel *m_logo = nullptr;
  QToolBar *m_menuBand = nullptr;
  ToolBarButtons *m_standard = nullptr;
  ToolBarButtons *m_menu = nullptr;
  QMenu *m_toolBarMenu = nullptr;
  QMenu *m_pmCoolBar = nullptr;
  QAction *actView_ToolBar_StandardBtns = nullptr;
  QAction *actView_ToolBar_Address = nullptr;
  QAction *actView_ToolBar_Links = nullptr;
  QAction *actView_ToolBar_Logo = nullptr;
  QAction *actView_ToolBar_Lock = nullptr;
  QAction *actView_ToolBar_Customize = nullptr;
  bool m_customizing = false;
};
