#include "FuzzInput.h"

#include "platform/CommandLine.h"

namespace {
void check(const QString &commandLine) {
  for (const QString &arg : SplitCommandLine(commandLine)) {
    if (arg.isEmpty() || arg.size() > 4096)
      fuzz::fail("an empty or too long argument");
    if (arg.contains(QChar(u'\0')))
      fuzz::fail("an argument holding a NUL");
  }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray input = fuzz::bytes(data, size);
  check(QString::fromUtf8(input));
  // The text as the system hands it over in UTF-16, lone surrogates and all.
  check(
      QString::fromUtf16(reinterpret_cast<const char16_t *>(input.constData()), input.size() / 2));
  return 0;
}
