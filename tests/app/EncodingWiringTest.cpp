// View > Encoding in the real window: a page whose bytes say nothing of
// their encoding is read again in the one the user picks, keeps its address,
// its relative links and images, and the menu shows the choice.
#include "PageScript.h"
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "ViewInput.h"
#include "Wait.h"
#include "app/TFrmMain.h"
#include "chrome/TovStatusBar.h"
#include "navigation/TovURLBox.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "system/TovSecurity.h"
#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// "мир" in KOI8-R.
const QByteArray kKoi8Text = "\xCD\xC9\xD2";
// The text #t is expected to show once the page is read in KOI8-R.
const QString kRussian = QString::fromUtf8("мир");

// A 3 by 2 red PNG; imageShown looks for a natural width of 3, which ties the check to this
// picture.
QByteArray png() {
  QImage image(3, 2, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

class EncodingWiring : public testing::Test {
protected:
  void SetUp() override {
    InitAppPaths(QString());
    ASSERT_TRUE(server.start());
    // Neither the headers nor the page name the encoding, and the English
    // around the few Russian words leads the engine's guess astray.
    TestHttpServer::Response page;
    // No charset in the content type, so the engine must guess the page's encoding.
    page.contentType = "text/html";
    page.body =
        "<!DOCTYPE html><html><head><title>ru</title></head><body><p>The quick brown fox jumps "
        "over the lazy dog, then the weather report: sunny with light winds.</p><p id=t>" +
        kKoi8Text +
        "</p><img id=i src=\"pic.png\"><a id=l href=\"next.html\">next</a></body></html>";
    server.setResponse("/ru/page.html", page);
    TestHttpServer::Response pic;
    pic.body = png();
    pic.contentType = "image/png";
    // no-store keeps the picture out of the cache, so it can only appear after a re-read if it is
    // fetched again.
    pic.extraHeaders = "Cache-Control: no-store\r\n";
    server.setResponse("/ru/pic.png", pic);
    LoadSettings(options, IniFile());
    window = std::make_unique<TFrmMain>(options, nullptr, QStringList{});
    ASSERT_TRUE(ShowActive(*window));
    ASSERT_TRUE(WaitUntil([&] { return window->startupDone(); }));
    view = window->tabs().CurrentView();
    ASSERT_NE(view, nullptr);
    view->Navigate(server.url("/ru/page.html").toString());
    // Waits until #t shows some text. pageText substitutes a non-empty placeholder for empty text,
    // so the comparison cannot pass while the paragraph is still blank.
    ASSERT_TRUE(
        WaitUntil([&] { return TabManager::IsPageComplete(view) && text() == pageText(); }));
    // Build "More", as the first opening of the View menu does.
    auto *viewMenu = window->findChild<QMenu *>("pmView");
    ASSERT_NE(viewMenu, nullptr);
    emit viewMenu->aboutToShow();
    encode = window->findChild<QMenu *>("pmiView_Encode");
    more = window->findChild<QMenu *>("pmiView_Encode_More");
    ASSERT_NE(encode, nullptr);
    ASSERT_NE(more, nullptr);
  }
  void TearDown() override {
    if (window)
      window->closeQuietly();
    window.reset();
  }
  // The text of #t, or an empty string when the element is absent or the script gives no result.
  QString text() {
    const auto r = RunInPage(*view, "document.getElementById('t') ? "
                                    "document.getElementById('t').textContent : ''");
    return r ? r->toString() : QString();
  }
  // What the page shows right now, once it has shown anything.
  QString pageText() {
    const QString t = text();
    return t.isEmpty() ? QStringLiteral("\x01") : t;
  }
  // The first More item whose caption matches exactly, or nullptr.
  QAction *moreItem(const QString &caption) {
    for (QAction *a : more->actions())
      if (a->text() == caption)
        return a;
    return nullptr;
  }
  // True only once the image has finished loading with its 3-pixel width.
  bool imageShown() {
    const auto r = RunInPage(*view, "document.getElementById('i').complete && "
                                    "document.getElementById('i').naturalWidth");
    return r && r->toInt() == 3;
  }
  // The text shown in the address box, not the view's internal location.
  QString address() { return window->findChild<TovURLBox *>("UrlBox")->text(); }

  TestEnv env;
  TestHttpServer server;
  TovOptions options;
  std::unique_ptr<TFrmMain> window;
  TovWebBrowser *view = nullptr;
  QMenu *encode = nullptr;
  QMenu *more = nullptr;
};
} // namespace

TEST_F(EncodingWiring, TheMenuHasTheFixedItemsAndMoreInTheViewMenu) {
  auto *viewMenu = window->findChild<QMenu *>("pmView");
  EXPECT_TRUE(viewMenu->actions().contains(encode->menuAction()));
  EXPECT_EQ(encode->menuAction()->objectName(), "actView_Encode");
  EXPECT_EQ(encode->title(), "Enco&ding");
  QStringList shown;
  for (QAction *a : encode->actions())
    shown << a->objectName() + "=" + a->text();
  // The fixed items in menu order, with More last.
  EXPECT_EQ(shown,
            QStringList({"actView_Encode_Auto=Auto-Select",
                         "actView_Encode_English=Western European (Windows)",
                         "actView_Encode_GB2312=Simplified Chinese(GB2312)",
                         "actView_Encode_Big5=Traditional Chinese", "actView_Encode_More=&More"}));
  QAction *koi8 = moreItem("Cyrillic (KOI8-R)");
  ASSERT_NE(koi8, nullptr);
  // The status tip carries the encoding's name behind the caption.
  EXPECT_EQ(koi8->statusTip(), "KOI8-R");
  EXPECT_TRUE(more->menuAction()->isVisible());
}

TEST_F(EncodingWiring, ChoosingKoi8rFromMoreReadsThePageAgainInIt) {
  ASSERT_NE(text(), kRussian) << "the engine guessed right: the fixture shows nothing";
  const QString original = server.url("/ru/page.html").toString();
  moreItem("Cyrillic (KOI8-R)")->trigger();
  ASSERT_TRUE(WaitUntil([&] { return TabManager::IsPageComplete(view) && text() == kRussian; }));

  // Still the same page to the user and to its relative parts.
  EXPECT_EQ(address(), original);
  EXPECT_TRUE(WaitUntil([&] { return imageShown(); }));
  const auto link = RunInPage(*view, "document.getElementById('l').href");
  ASSERT_TRUE(link);
  // The relative link still resolves against the page's original folder.
  EXPECT_EQ(link->toString(), server.url("/ru/next.html").toString());

  // The menu shows the choice.
  for (QAction *a : more->actions())
    a->setChecked(false);
  emit more->aboutToShow();
  EXPECT_TRUE(WaitUntil([&] { return moreItem("Cyrillic (KOI8-R)")->isChecked(); }));
  int checked = 0;
  for (QAction *a : more->actions())
    checked += a->isChecked();
  // Exactly one item is checked.
  EXPECT_EQ(checked, 1);

  // Auto-Select hands the page back to the engine's own reading.
  window->findChild<QAction *>("actView_Encode_Auto")->trigger();
  // Waits for the page to come back at its original address, with text that is present but not the
  // Russian reading.
  ASSERT_TRUE(WaitUntil([&] {
    return TabManager::IsPageComplete(view) && view->LocationURL() == original &&
           !text().isEmpty() && text() != kRussian;
  }));
  EXPECT_EQ(address(), original);
}

TEST_F(EncodingWiring, AFileOnThisComputerIsReadAgainWithItsPicture) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto write = [&](const QString &name, const QByteArray &bytes) {
    QFile f(dir.filePath(name));
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
  };
  // A local page with the same KOI8-R bytes and a picture beside it.
  ASSERT_TRUE(write("page.html", "<html><head></head><body><p>The quick brown fox jumps over the "
                                 "lazy dog.</p><p id=t>" +
                                     kKoi8Text + "</p><img id=i src=\"pic.png\"></body></html>"));
  ASSERT_TRUE(write("pic.png", png()));
  const QUrl file = QUrl::fromLocalFile(dir.filePath("page.html"));
  view->Navigate(file.toString());
  ASSERT_TRUE(WaitUntil([&] { return TabManager::IsPageComplete(view) && imageShown(); }));
  ASSERT_NE(text(), kRussian);

  moreItem("Cyrillic (KOI8-R)")->trigger();
  ASSERT_TRUE(WaitUntil([&] { return TabManager::IsPageComplete(view) && text() == kRussian; }));
  EXPECT_TRUE(WaitUntil([&] { return imageShown(); }));
  // For a local file, the address box shows the plain file path, not a file URL.
  EXPECT_EQ(address(), dir.filePath("page.html"));
}

TEST_F(EncodingWiring, APageReadAgainStaysInItsSitesZone) {
  // The zone map puts localhost in zone 4 before the page is opened; the view must report the page
  // as restricted.
  TestEnv::writeFile(SystemIniPath(), "[ZoneMap]\nlocalhost=4\n");
  TestHttpServer::Response page;
  page.contentType = "text/html";
  // The script would change the title to "scripted", so a title that stays "static" shows no
  // script ran.
  page.body = "<html><head><title>static</title></head><body><p>The quick brown fox.</p><p id=t>" +
              kKoi8Text + "</p><script>document.title = 'scripted';</script></body></html>";
  server.setResponse("/z", page);
  view->Navigate(QString("http://localhost:%1/z").arg(server.serverPort()));
  ASSERT_TRUE(
      WaitUntil([&] { return TabManager::IsPageComplete(view) && view->ZoneRestricted(); }));

  // Counted first, so exactly one more fetch marks the page's re-read.
  const int hits = server.hits("/z");
  moreItem("Cyrillic (KOI8-R)")->trigger();
  // No script of ours runs there either: the second fetch of the page and
  // the load's end tell the page read again is in.
  ASSERT_TRUE(
      WaitUntil([&] { return server.hits("/z") == hits + 1 && TabManager::IsPageComplete(view); }));
  EXPECT_EQ(view->LocationURL(), QString("http://localhost:%1/z").arg(server.serverPort()));
  WaitFor(300); // time for a script that should not run
  EXPECT_TRUE(view->ZoneRestricted());
  EXPECT_EQ(view->Title(), "static");
  // The status bar also keeps showing the restricted zone after the re-read.
  EXPECT_EQ(window->statusBar1()->zone(), TovSecurity::Restricted);
}

TEST_F(EncodingWiring, AFixedItemIsCheckedForTheEncodingThePageIsReadIn) {
  // The engine names what it read as "iso-8859-1" by its own name,
  // "windows-1252"; the item still takes the check.
  const struct {
    const char *item;
    const char *readAs; // the engine's name for it
  } cases[] = {
      {"actView_Encode_English", "windows-1252"},
      {"actView_Encode_Big5", "Big5"},
      {"actView_Encode_GB2312", "GBK"},
  };
  for (const auto &c : cases) {
    window->findChild<QAction *>(c.item)->trigger();
    ASSERT_TRUE(WaitUntil([&] {
      const auto cs = RunInPage(*view, "document.characterSet");
      const auto from = RunInPage(*view, "location.protocol");
      // The re-read page reports the browser's own charset scheme as its protocol, so the wait
      // cannot pass on the page as first loaded.
      return TabManager::IsPageComplete(view) && from && from->toString() == "kovra-charset:" &&
             cs && cs->toString() == c.readAs;
    })) << c.item;
    // Every check is cleared first, so the check seen afterwards comes from the menu's refresh on
    // show.
    for (QAction *a : encode->actions())
      a->setChecked(false);
    emit encode->aboutToShow();
    EXPECT_TRUE(WaitUntil([&] { return window->findChild<QAction *>(c.item)->isChecked(); }))
        << c.item;
    for (QAction *a : encode->actions())
      EXPECT_EQ(a->isChecked(), a->objectName() == c.item) << a->objectName().toStdString();
  }
}
