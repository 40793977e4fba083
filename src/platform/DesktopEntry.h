#pragma once

#include <QString>

// The address a freedesktop ".desktop" entry stands for: URL= of a
// Type=Link entry, or the program (first word of Exec=, field codes dropped)
// of a Type=Application entry. Empty for anything else or an unreadable file.
QString DesktopEntryTarget(const QString &path);
