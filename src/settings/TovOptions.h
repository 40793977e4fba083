#pragma once

#include <QString>
#include <cstdint>

class IniFile;

// A color in the toolkit's 32-bit encoding: below 0x80000000 it is 0x00BBGGRR;
// with the top bit set it names a system color by its index (0x80000008 is the
// system window-text color).
using TColor = std::int32_t;
constexpr TColor clWindowText = static_cast<TColor>(0x80000008u);

// Every user preference of the browser. Fields carry the names of their keys
// in the [Option] section of Browser.ini. All zero and empty until
// LoadSettings has run; the defaults come from LoadSettings.
struct TovOptions {
  QString Domain_Alt;
  QString Domain_Shift;
  QString Domain_Ctrl;
  QString Domain_CtrlShift;
  std::int32_t StartUpMode = 0;
  QString StartUpGroup;
  bool AllowMultInst = false;
  std::int32_t Close_ClearHistory_Mode = 0;
  bool ConfirmCloseAll = false;
  bool ConfirmCloseApp = false;
  bool ConfirmCloseLock = false;
  bool ConfirmClosePopWin = false;
  bool ConfirmAfterQuickSave = false;
  bool TabsMultiLine = false;
  std::int32_t TabsPosition = 0;
  bool TabsShowHint = false;
  std::int32_t TabsHintPosition = 0;
  bool TabsShowUDBtn = false;
  std::int32_t TabsScrollMode = 0;
  bool TabsDblClose = false;
  bool TabsMBTNClose = false;
  bool TabsCtrlRightClose = false;
  std::int32_t TabsMaxWidth = 0;
  bool AutoOffline_Enable = false;
  std::int32_t AutoOffline_Mode = 0;
  bool NewTab_Favorites = false;
  bool NewTab_FavSearch = false;
  bool NewTab_History = false;
  bool NewTab_HisSearch = false;
  bool NewTab_AddressBar = false;
  bool NewTab_MButton = false;
  bool PopupFilter_Enable = false;
  bool PopupFilter_DisPopWhenClose = false;
  bool SmartPopupFilter_Enable = false;
  std::int64_t PopupsBlocked = 0;
  std::int64_t AppRunTimes = 0;
  std::int32_t AskDefaultBrowserMode = 0;
  std::int32_t SlideShowInterval = 0;
  std::int32_t SlideShowMode = 0;
  bool FullScreen_MouseMBTN = false;
  bool FullScreen_ShowStatusBar = false;
  bool FullScreen_AutoHide = false;
  bool FullScreen_HideTabs = false;
  bool WinDefColor = false;
  TColor InactiveTabColor = 0;
  TColor InactiveFontColor = 0;
  TColor ActiveTabColor = 0;
  TColor ActiveFontColor = 0;
  QString QuickSavePath;
  QString LastSaveAllPath;
  bool AlwaysActiveNewPage = false;
  bool CreateBeside = false;
  QString CurrentLanguage;
  QString CurrentSearchHtmlFile;
  // Tabs that come back by themselves (the last visited pages, a recovery
  // restore) load when first shown; groups and URL lists the user opens do
  // so only with LazyOpenGroups.
  bool LazyRestore = true;
  bool LazyOpenGroups = false;
  // Background tabs unseen this long are frozen; under memory pressure (or
  // below DiscardBelowMB available) the ones unseen longest are discarded,
  // keeping at least DiscardFloor tabs loaded.
  bool FreezeBackgroundTabs = true;
  std::int32_t FreezeAfterSeconds = 300;
  bool DiscardBackgroundTabs = true;
  std::int32_t DiscardBelowMB = 400;
  std::int32_t DiscardFloor = 10;
};

// The one settings record of the program.
extern TovOptions Options;

// Fill Options from [Option] of IniPath(); missing or bad values take their
// defaults. Never fails.
void LoadSettings();
// Write every field of Options to [Option] of IniPath(), keeping the rest of
// the file. Returns false when the file could not be written.
bool SaveSettings();
// The same for a record other than Options (a window given its own).
bool SaveSettings(const TovOptions &options);

// The same on a record and a document of the caller's, for tests and for
// callers that already hold the file.
void LoadSettings(TovOptions &options, const IniFile &ini);
void SaveSettings(const TovOptions &options, IniFile &ini);
