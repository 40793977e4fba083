#pragma once

#include <QString>
#include <QStringList>

// Starting an external tool and writing a new one. Tools are files of the
// tools folder: desktop entries, executables, or any document the desktop
// knows how to open.
namespace ExternalToolLaunch {

// The tools folder: AppPath() + "ExtTools", made with its missing parents.
QString ToolsFolder();

// A desktop entry's program and arguments from its Exec= line: quoting
// honoured, field codes ("%f", "%U", ...) dropped, "%%" kept as "%".
QStringList ExecArguments(const QString &exec);

// Starts the tool at `path`; false with `error` saying why when it could not
// be started.
bool Run(const QString &path, QString &error);

// The text of a desktop entry for a tool named `name` that runs `command`,
// or opens it when it is an address ("scheme://...").
QByteArray DesktopEntryText(const QString &name, const QString &command, const QString &icon);

// Writes a new desktop entry into `folder`, named after the tool and never
// over an existing file. The path written, or "" on failure.
QString AddTool(const QString &folder, const QString &name, const QString &command,
                const QString &icon);

} // namespace ExternalToolLaunch
