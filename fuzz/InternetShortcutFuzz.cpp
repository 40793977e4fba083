#include "FuzzInput.h"

#include "folders/InternetShortcut.h"
#include "platform/CommandLine.h"

// Two readers take Internet shortcuts: the favorites menus and the command
// line (a shortcut handed to the program).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QString path = fuzz::scratchFile(QStringLiteral("Shortcut.url"), fuzz::bytes(data, size));
  InternetShortcut::ReadUrl(path);

  QStringList args{path};
  ResolveShortcutFiles(args);
  if (args.size() != 1 || args.first().size() > 2048)
    fuzz::fail("a shortcut on the command line gave more than one address or a too long one");
  return 0;
}
