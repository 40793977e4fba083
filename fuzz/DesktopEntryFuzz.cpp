/*
 * Writes the input as a desktop entry file and checks that the command line resolves that file to
 * the same target the desktop-entry reader returns.
 */
#include "FuzzInput.h"

#include "platform/CommandLine.h"
#include "platform/DesktopEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QString path = fuzz::scratchFile(QStringLiteral("entry.desktop"), fuzz::bytes(data, size));
  const QString target = DesktopEntryTarget(path);

  // The command line reads it the same way.
  QStringList args{path};
  // The list is edited in place, so a correct read leaves just the one target in it.
  ResolveShortcutFiles(args);
  if (args != QStringList{target})
    fuzz::fail("the command line read a desktop entry differently");
  return 0;
}
