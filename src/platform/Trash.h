#pragma once

#include <QString>

// The desktop's trash: $XDG_DATA_HOME/Trash, its "files" holding what was
// thrown away and "info" one ".trashinfo" per item saying where it came from
// and when, so a file manager can put it back.
namespace Trash {
// The trash folder ($XDG_DATA_HOME/Trash, ~/.local/share/Trash without it).
QString Folder();

// Moves a file or a whole folder into the trash. False when it could not go
// there (no trash can be made, or it is on another file system): the item is
// then left where it was, untouched. `trashed` receives its path in the trash.
bool MoveToTrash(const QString &path, QString *trashed = nullptr);
} // namespace Trash
