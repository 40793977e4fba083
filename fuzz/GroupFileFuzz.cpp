#include "FuzzInput.h"

#include "folders/GroupFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QString path = fuzz::scratchFile(QStringLiteral("Group"), fuzz::bytes(data, size));
  GroupFile::ReadLines(path);
  const QStringList before = GroupFile::ReadEntries(path);

  // Adding a page to whatever the file held keeps every page it had, in
  // order, and puts the new one last.
  const QString url = QStringLiteral("http://example.com/added");
  if (!GroupFile::AddToGroup(QStringLiteral("Added = page"), url, path))
    fuzz::fail("a group could not be written");
  if (GroupFile::ReadEntries(path) != before + QStringList{url})
    fuzz::fail("adding a page changed the pages a group had");
  return 0;
}
