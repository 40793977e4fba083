#include "folders/ShellOpen.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace {
std::function<void(const QString &)> &hook() {
  static std::function<void(const QString &)> h;
  return h;
}
} // namespace

void SetShellOpenHook(std::function<void(const QString &)> h) {
  hook() = std::move(h);
}

void ShellOpen(const QString &target) {
  if (target.isEmpty())
    return;
  if (hook()) {
    hook()(target);
    return;
  }
  // An absolute path is a file; anything else is taken as an address
  // (mailto:, a file: URL, ...). Failures are the desktop's to report.
  const QUrl url =
      QDir::isAbsolutePath(target) ? QUrl::fromLocalFile(target) : QUrl::fromUserInput(target);
  QDesktopServices::openUrl(url);
}
