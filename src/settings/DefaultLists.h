#pragma once

#include <QString>
#include <QVector>

class IniFile;

// The lists written into a fresh Browser.ini. Tables, so that the options
// dialog's "restore defaults" and the first start share one source.
struct WebProxyEntry {
  QString title;
  QString urlTemplate; // "%s" stands for the current page's address
};

const QVector<WebProxyEntry> &DefaultWebProxies(); // 22 entries, menu order
const QVector<QString> &DefaultPopupFilters();     // 13 patterns, keys "0".."12"
QString DefaultSearchTemplate();                   // default of Domain_Alt

// Writes the 22 default entries into `section` of `ini` (the caller saves).
void WriteDefaultWebProxies(IniFile &ini, const QString &section);

// Writes the 13 default patterns into [PopupFilterList] under "0".."12".
void WriteDefaultPopupFilters(IniFile &ini);

// A fresh Browser.ini gets the default [WebProxy] and [PopupFilterList];
// a section that exists, even empty, is the user's and stays as it is.
// Saves only when something was added. Returns false on a write failure.
bool WriteMissingDefaultLists(const QString &iniPath);
