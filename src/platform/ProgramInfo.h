#pragma once

#include <QString>
#include <QStringList>

// What `--help` and `--version` print. Answered before anything needs a
// display, the settings or the engine's processes.
namespace ProgramInfo {
enum class Request { None, Help, Version };

// Only a first argument that is exactly one of the switches counts, so any
// address or file name, however it is spelled, still opens as a page.
Request requested(const QStringList &args);

QString helpText();
// The program's, the toolkit's and the page engine's versions.
QString versionText(const QString &engineVersion);
} // namespace ProgramInfo
