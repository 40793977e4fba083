/*
 * Reads and writes the main window's remembered layout in the INI file, in sections Location,
 * Option and DLOption. Read builds a whole layout in one call, and every key falls back to a
 * default. Each writer saves one group of keys, so the window can save placement, switches,
 * navigation bar and panels separately. Read and the writers must use the same key spellings,
 * including the misspelled StatusBarVisable.
 */
#include "app/WindowLayout.h"

#include "settings/IniFile.h"

namespace {
const QString kLocation = QStringLiteral("Location");
const QString kOption = QStringLiteral("Option");
const QString kDLOption = QStringLiteral("DLOption");

// Keys are ASCII literals, so the Latin-1 conversion keeps them byte for byte.
QString key(const char *name) {
  return QString::fromLatin1(name);
}
} // namespace

WindowLayout WindowLayout::Read(const IniFile &ini, bool statusBarShown) {
  WindowLayout l;
  // Both helpers capture ini by reference; integer always reads from the Location section.
  const auto integer = [&](const char *name, int def) {
    return ini.readInteger(kLocation, key(name), def);
  };
  const auto flag = [&](const QString &section, const char *name, bool def) {
    return ini.readBool(section, key(name), def);
  };
  l.CenterPoint = QPoint(integer("CenterPoint.X", 1), integer("CenterPoint.Y", 1));
  // A missing key reads as maximised. A stored value other than wsMaximized, in any letter case,
  // means normal.
  l.Maximized = ini.readString(kLocation, key("WindowState"), QStringLiteral("wsMaximized"))
                    .compare(QLatin1String("wsmaximized"), Qt::CaseInsensitive) == 0;
  // A stored width or height of 0 or less falls back to 550 or 400. For example, Width=0 and
  // Height=300 give 550 by 300. Left and Top are taken as stored.
  const int width = integer("Width", 550);
  const int height = integer("Height", 400);
  l.Bounds = QRect(integer("Left", 200), integer("Top", 110), width > 0 ? width : 550,
                   height > 0 ? height : 400);
  l.NavigateBarVisible = flag(kLocation, "NavigateBarVisible", false);
  l.NavigateBarIdx = integer("NavigateBarIdx", 0);
  l.NavigateBarWidth = integer("NavigateBarWidth", 198);
  l.ToolBarLocked = flag(kLocation, "ToolBarLocked", false);
  l.ShowLogoPanel = flag(kLocation, "ShowLogoPanel", true);

  // The default comes from the caller, so a file without this key keeps the status bar's state at
  // creation.
  l.StatusBarVisible = flag(kOption, "StatusBarVisable", statusBarShown);
  l.NoScriptMsg = flag(kOption, "NoScriptMsg", true);
  l.DisableStatusBarTextEffect = flag(kOption, "DisableStatusBarTextEffect", false);
  l.ActivePrevious = flag(kOption, "ActivePrevious", true);
  // No writer here saves this key; it is only read.
  l.AddKovraBrowserUserAgent = flag(kOption, "AddKovraBrowserUserAgent", true);
  l.UseCurDLOption = flag(kDLOption, "UseCurDLOption", true);
  return l;
}

void WindowLayout::WritePlacement(IniFile &ini) const {
  // The centre is written in both states, since WindowPlacement::Place uses it to find the monitor
  // even for a maximised window.
  ini.writeInteger(kLocation, key("CenterPoint.X"), CenterPoint.x());
  ini.writeInteger(kLocation, key("CenterPoint.Y"), CenterPoint.y());
  if (Maximized) {
    // The normal bounds keep what they were when last written.
    ini.writeString(kLocation, key("WindowState"), QStringLiteral("wsMaximized"));
  } else {
    ini.writeString(kLocation, key("WindowState"), QStringLiteral("wsNormal"));
    ini.writeInteger(kLocation, key("Left"), Bounds.left());
    ini.writeInteger(kLocation, key("Top"), Bounds.top());
    ini.writeInteger(kLocation, key("Height"), Bounds.height());
    ini.writeInteger(kLocation, key("Width"), Bounds.width());
  }
  ini.writeBool(kOption, key("StatusBarVisable"), StatusBarVisible);
}

void WindowLayout::WriteSwitches(IniFile &ini) const {
  // Goes through the static writer, so the save on toggle and this save write the same key.
  WriteUseCurDLOption(ini, UseCurDLOption);
  ini.writeBool(kOption, key("NoScriptMsg"), NoScriptMsg);
  ini.writeBool(kOption, key("DisableStatusBarTextEffect"), DisableStatusBarTextEffect);
  ini.writeBool(kOption, key("ActivePrevious"), ActivePrevious);
}

void WindowLayout::WriteNavigateBar(IniFile &ini) const {
  ini.writeBool(kLocation, key("NavigateBarVisible"), NavigateBarVisible);
  ini.writeInteger(kLocation, key("NavigateBarIdx"), NavigateBarIdx);
  ini.writeInteger(kLocation, key("NavigateBarWidth"), NavigateBarWidth);
}

void WindowLayout::WritePanels(IniFile &ini) const {
  ini.writeBool(kLocation, key("ToolBarLocked"), ToolBarLocked);
  ini.writeBool(kLocation, key("ShowLogoPanel"), ShowLogoPanel);
}

void WindowLayout::WriteUseCurDLOption(IniFile &ini, bool value) {
  ini.writeBool(kDLOption, key("UseCurDLOption"), value);
}
