#include <QApplication>
#include <gtest/gtest.h>

#include "webview/EngineSetup.h"

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  // Names under ".test" reach the local test servers, so tests can show
  // pages that, by their address, come from the network. The engine takes
  // its switches from this variable when it is set (and the set-up sets it).
  QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  flags += " --host-resolver-rules=\"MAP *.test 127.0.0.1\"";
  // A made-up camera and microphone, so that a page can be let use them on a
  // machine that has none; the user is still asked.
  flags += " --use-fake-device-for-media-stream";
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
  EngineSetup::prepareProcess();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
