/*
 * Reads the input as a shell link and fails on any target over 260 characters.
 */
#include "FuzzInput.h"

#include "platform/ShellLink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (ShellLinkTargetPath(fuzz::bytes(data, size)).size() > 260)
    fuzz::fail("a link target longer than a path can be");
  return 0;
}
