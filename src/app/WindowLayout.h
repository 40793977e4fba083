#pragma once

#include <QPoint>
#include <QRect>

class IniFile;

// What the main window remembers between runs, as kept in Browser.ini:
// section [Location], the switches of [Option] that live on the window's
// actions, and [DLOption]. Fields start at the values a missing key reads as.
struct WindowLayout {
  // [Location]
  QPoint CenterPoint{1, 1};         // CenterPoint.X / .Y: screen point of the window's centre
  bool Maximized = true;            // WindowState "wsMaximized" (else "wsNormal")
  QRect Bounds{200, 110, 550, 400}; // Left, Top, Width, Height: outer rectangle when normal
  bool NavigateBarVisible = false;
  int NavigateBarIdx = 0;
  int NavigateBarWidth = 198;
  bool ToolBarLocked = false;
  bool ShowLogoPanel = true;
  // [Option]
  bool StatusBarVisible = true;            // key "StatusBarVisable", spelled so
  bool NoScriptMsg = true;                 // actOptions_NoScriptMsg
  bool DisableStatusBarTextEffect = false; // actOptions_DisableStatusBarTextEffect
  bool ActivePrevious = true;              // actOptions_ActivatePreviousTab
  bool AddKovraBrowserUserAgent = true;    // read only: the user-agent token
  // [DLOption]
  bool UseCurDLOption = true; // actOptions_Down_UseCurDLOption

  // Missing or unreadable keys keep the defaults above; StatusBarVisable
  // defaults to `statusBarShown`, the status bar's state at creation. A
  // width or height below 1 cannot be a window and counts as missing.
  static WindowLayout Read(const IniFile &ini, bool statusBarShown = true);

  // The writers, in the order the window saves them. Full screen keeps the
  // placement and the status bar key from before it.
  void WritePlacement(IniFile &ini) const; // centre, state, bounds, status bar
  void WriteSwitches(IniFile &ini) const;  // the action switches
  void WriteNavigateBar(IniFile &ini) const;
  void WritePanels(IniFile &ini) const; // ToolBarLocked, ShowLogoPanel

  // The one switch also written the moment the user toggles it.
  static void WriteUseCurDLOption(IniFile &ini, bool value);
};
