#pragma once

#include <QString>

#include <functional>

// Hands a target to the desktop: a program or document to the application
// registered for it, a mail address to the mail program, a folder to the
// file manager. A local path or an address both do.
void ShellOpen(const QString &target);

// Tests record instead of launching; an empty hook restores the desktop.
void SetShellOpenHook(std::function<void(const QString &target)> hook);
