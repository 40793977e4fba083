#pragma once

#include <QString>

// The names and folders of pages saved as HTML files (Quick Save, Save All
// Pages). No window, no engine: what a title becomes on disk.
namespace PageSaveNames {
// The longest name, in UTF-8 bytes, a page title may give before "(n)" and
// the extension: file systems refuse names over 255 bytes, and a title
// written in a non-Latin script takes two or three bytes a character.
constexpr int MaxNameBytes = 200;

// Quick Save: the title, "about:blank" when there is none, without a
// leading "http://".
QString QuickSaveNameSource(const QString &title);
// Save All: the title as it stands ("untitled" when empty).
QString SaveAllNameSource(const QString &title);

// The file a page goes to: `source` cut to MaxNameBytes, made safe, ".htm",
// numbered while a file of that name exists. A source with nothing usable
// in it (all forbidden characters) gives "untitled.htm" rather than a
// hidden ".htm".
QString SaveTarget(const QString &folder, const QString &source);

// The desktop's documents folder, without a trailing separator; empty when
// the desktop names none.
QString DocumentsFolder();

// Quick Save's folder: `quickSavePath` when it exists; else the documents
// folder, which then becomes `quickSavePath`. False when neither exists.
bool ResolveQuickSaveFolder(QString &quickSavePath);
} // namespace PageSaveNames
