/*
 * Checks the URL-list reader in three ways: the split lines survive a join and a second split, and
 * reading the same bytes from a file gives the same lines. Adding, removing, exporting and writing
 * the list back must also not fail.
 */
#include "FuzzInput.h"

#include "folders/UrlListFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray input = fuzz::bytes(data, size);
  const QStringList lines = UrlListFile::SplitLines(input);

  // What was read, written and read again, is what was read.
  if (UrlListFile::SplitLines(UrlListFile::JoinLines(lines)) != lines)
    fuzz::fail("a saved URL list reads back differently");

  const QString path = fuzz::scratchFile(QStringLiteral("list.txt"), input);
  if (UrlListFile::Read(path) != lines)
    fuzz::fail("a file reads differently from the same bytes in memory");

  QStringList edited = lines;
  // An empty list falls back to a fixed address, so the add and remove calls always get a URL.
  const QString url = lines.isEmpty() ? QStringLiteral("http://example.com/") : lines.last();
  UrlListFile::AddTo(edited, url);
  UrlListFile::RemoveFrom(edited, url);
  UrlListFile::ExportLines(lines);
  if (!UrlListFile::Write(path, edited))
    fuzz::fail("a URL list could not be written");
  return 0;
}
