#include "FuzzInput.h"

#include "folders/BookmarkHtml.h"

#include <QGuiApplication>

// Titles go through the rich-text reader, which wants an application object
// for its fonts.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
  return 0;
}

namespace {
int countMarks(const QList<BookmarkHtml::Node> &nodes) {
  int n = 0;
  for (const BookmarkHtml::Node &node : nodes)
    n += node.isFolder() ? countMarks(node.children) : 1;
  return n;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QList<BookmarkHtml::Node> top =
      BookmarkHtml::Parse(QString::fromUtf8(fuzz::bytes(data, size)));
  // An export of what was read holds every bookmark of it.
  const QList<BookmarkHtml::Node> again = BookmarkHtml::Parse(BookmarkHtml::Write(top));
  if (countMarks(again) != countMarks(top))
    fuzz::fail("an exported bookmark file reads back with other bookmarks");
  return 0;
}
