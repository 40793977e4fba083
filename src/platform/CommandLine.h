#pragma once

#include <QString>
#include <QStringList>

// Splits a command-line text by the classic program-runtime grammar: blanks
// and control characters separate arguments, double quotes group (and are
// dropped), a pair of quotes before an argument is skipped, an argument holds
// at most 4096 characters. The first argument (the program path) is dropped,
// and arguments are taken up to the first empty one.
QStringList SplitCommandLine(const QString &commandLine);

// Rewrites each argument that names a shortcut file with what it points to:
// ".url" -> the URL of its [InternetShortcut] section (at most 2048
// characters, empty when absent), ".lnk" -> the target path of the shell link
// (at most 260 characters, empty when unreadable), ".desktop" -> the URL of a
// Type=Link entry or the program of a Type=Application entry. Extensions
// compare without case; anything else stays as it is.
void ResolveShortcutFiles(QStringList &args);
