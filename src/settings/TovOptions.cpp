#include "settings/TovOptions.h"

#include "settings/AppPaths.h"
#include "settings/DefaultLists.h"
#include "settings/IniFile.h"

TovOptions Options;

namespace {

const QString kSection = QStringLiteral("Option");

// Reads each visited field from the document, falling back to its default.
struct Loader {
  const IniFile &ini;
  void operator()(const char *key, QString &field, const QString &def) const {
    field = ini.readString(kSection, QLatin1String(key), def);
  }
  void operator()(const char *key, bool &field, bool def) const {
    field = ini.readBool(kSection, QLatin1String(key), def);
  }
  void operator()(const char *key, std::int32_t &field, std::int32_t def) const {
    field = ini.readInteger(kSection, QLatin1String(key), def);
  }
  // Counters only ever start at zero, which is also what a bad value reads as.
  void operator()(const char *key, std::int64_t &field, std::int64_t) const {
    field = ini.readInt64(kSection, QLatin1String(key));
  }
};

struct Saver {
  IniFile &ini;
  void operator()(const char *key, const QString &field, const QString &) const {
    ini.writeString(kSection, QLatin1String(key), field);
  }
  void operator()(const char *key, bool field, bool) const {
    ini.writeBool(kSection, QLatin1String(key), field);
  }
  void operator()(const char *key, std::int32_t field, std::int32_t) const {
    ini.writeInteger(kSection, QLatin1String(key), field);
  }
  void operator()(const char *key, std::int64_t field, std::int64_t) const {
    ini.writeInt64(kSection, QLatin1String(key), field);
  }
};

// The one list of keys: loading and saving walk it in the same order, so a
// fresh file lists the keys the way the options dialog groups them.
template <class Opt, class Visit> void forEachOption(Opt &o, const Visit &v) {
  const QString none;
  v("QuickSavePath", o.QuickSavePath, none);
  v("LastSaveAllPath", o.LastSaveAllPath, none);
  v("AlwaysActiveNewPage", o.AlwaysActiveNewPage, false);
  v("CreateBeside", o.CreateBeside, true);
  v("CurrentLanguage", o.CurrentLanguage, none);
  v("CurrentSearchHtmlFile", o.CurrentSearchHtmlFile, none);
  v("Domain_Ctrl", o.Domain_Ctrl, QStringLiteral("http://www.%s.com"));
  v("Domain_Shift", o.Domain_Shift, QStringLiteral("http://www.%s.net"));
  v("Domain_CtrlShift", o.Domain_CtrlShift, QStringLiteral("http://www.%s.org"));
  v("Domain_Alt", o.Domain_Alt, DefaultSearchTemplate());
  v("StartUpMode", o.StartUpMode, 1);
  v("StartUpGroup", o.StartUpGroup, none);
  v("AllowMultInst", o.AllowMultInst, false);
  v("Close_ClearHistory_Mode", o.Close_ClearHistory_Mode, 0);
  v("ConfirmCloseAll", o.ConfirmCloseAll, true);
  v("ConfirmCloseApp", o.ConfirmCloseApp, true);
  v("ConfirmCloseLock", o.ConfirmCloseLock, true);
  v("ConfirmClosePopWin", o.ConfirmClosePopWin, false);
  v("ConfirmAfterQuickSave", o.ConfirmAfterQuickSave, true);
  v("TabsMultiLine", o.TabsMultiLine, false);
  v("TabsPosition", o.TabsPosition, 1);
  v("TabsShowHint", o.TabsShowHint, false);
  v("TabsHintPosition", o.TabsHintPosition, 1);
  v("TabsShowUDBtn", o.TabsShowUDBtn, true);
  v("TabsScrollMode", o.TabsScrollMode, 1);
  v("TabsDblClose", o.TabsDblClose, false);
  v("TabsMBTNClose", o.TabsMBTNClose, true);
  v("TabsCtrlRightClose", o.TabsCtrlRightClose, true);
  v("TabsMaxWidth", o.TabsMaxWidth, 20);
  v("AutoOffline_Enable", o.AutoOffline_Enable, true);
  v("AutoOffline_Mode", o.AutoOffline_Mode, 2);
  v("NewTab_FavSearch", o.NewTab_FavSearch, true);
  v("NewTab_Favorites", o.NewTab_Favorites, true);
  v("NewTab_HisSearch", o.NewTab_HisSearch, false);
  v("NewTab_History", o.NewTab_History, false);
  v("NewTab_AddressBar", o.NewTab_AddressBar, true);
  v("NewTab_MButton", o.NewTab_MButton, true);
  v("PopupFilter_Enable", o.PopupFilter_Enable, false);
  v("SmartPopupFilter_Enable", o.SmartPopupFilter_Enable, true);
  v("PopupsBlocked", o.PopupsBlocked, std::int64_t(0));
  v("PopupFilter_DisPopWhenClose", o.PopupFilter_DisPopWhenClose, true);
  v("AppRunTimes", o.AppRunTimes, std::int64_t(0));
  v("AskDefaultBrowserMode", o.AskDefaultBrowserMode, 1);
  v("SlideShowMode", o.SlideShowMode, 1);
  v("SlideShowInterval", o.SlideShowInterval, 2000);
  v("FullScreen_MouseMBTN", o.FullScreen_MouseMBTN, true);
  v("FullScreen_ShowStatusBar", o.FullScreen_ShowStatusBar, false);
  v("FullScreen_HideTabs", o.FullScreen_HideTabs, false);
  v("FullScreen_AutoHide", o.FullScreen_AutoHide, true);
  v("WinDefColor", o.WinDefColor, false);
  v("InactiveFontColor", o.InactiveFontColor, clWindowText);
  v("InactiveTabColor", o.InactiveTabColor, TColor(10986404));
  v("ActiveFontColor", o.ActiveFontColor, clWindowText);
  v("ActiveTabColor", o.ActiveTabColor, TColor(16763837));
  v("LazyRestore", o.LazyRestore, true);
  v("LazyOpenGroups", o.LazyOpenGroups, false);
  v("FreezeBackgroundTabs", o.FreezeBackgroundTabs, true);
  v("FreezeAfterSeconds", o.FreezeAfterSeconds, 300);
  v("DiscardBackgroundTabs", o.DiscardBackgroundTabs, true);
  v("DiscardBelowMB", o.DiscardBelowMB, 400);
  v("DiscardFloor", o.DiscardFloor, 10);
}

} // namespace

void LoadSettings(TovOptions &options, const IniFile &ini) {
  forEachOption(options, Loader{ini});
  // Early builds wrote a search default whose host never answered; a
  // profile still holding it gets the working one.
  if (options.Domain_Alt == QLatin1String("http://search.kovrabrowser.org/search?q=%s"))
    options.Domain_Alt = DefaultSearchTemplate();
}

void SaveSettings(const TovOptions &options, IniFile &ini) {
  forEachOption(options, Saver{ini});
}

// The file is opened, used and let go in one call, so no part of the program
// holds it open and another writer's keys are never lost to a stale copy.
void LoadSettings() {
  LoadSettings(Options, IniFile(IniPath()));
}

bool SaveSettings() {
  return SaveSettings(Options);
}

bool SaveSettings(const TovOptions &options) {
  IniFile ini(IniPath());
  SaveSettings(options, ini);
  return ini.save();
}
